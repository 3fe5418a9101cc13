#!/usr/bin/python3
"""report_csv_test.py SCAN SAVEGEN WORK: the sheet tarnoquell-scan --csv writes, read back by
Python's csv module, holds what --json holds, names with commas, quotes, line breaks and umlauts
included; so does the sheet of islands."""
import csv
import hashlib
import io
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from report_testing import fresh_savegame_folder, generate_savegame  # noqa: E402

scan, savegen, work = sys.argv[1:]
folder = fresh_savegame_folder(work)

names = ["game01.gam", "a,b.gam", 'say "hi".gam', "two\nlines.gam", "Äußere Riffe.gam"]
for seed, name in enumerate(names, 1):
    generate_savegame(savegen, os.path.join(folder, name), seed, "32K")
with open(os.path.join(folder, "a,b.gam"), "rb") as f:
    cut = f.read(10000)
with open(os.path.join(folder, "cut.gam"), "wb") as f:
    f.write(cut)
open(os.path.join(folder, "leer.gam"), "wb").close()
names += ["cut.gam", "leer.gam", "missing.gam"]
# A display name with a comma, a line break cannot come from the table, quotes end its names.
with open(os.path.join(work, "Game.dat"), "wb") as f:
    f.write(b'Objekt: SPIELNAME\r\nName: 1, "K\xfcste, S\xfcd", 1\r\n')
paths = [os.path.join(folder, name) for name in names]


def run(*options):
    return subprocess.run([scan, *options, *paths], stdout=subprocess.PIPE).stdout


failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def sheet(raw):
    check(raw.startswith(b"\xef\xbb\xbf"), "a byte order mark")
    check(b"\n" not in raw.replace(b"\r\n", b"").replace(b"two\nlines", b""),
          "every row ends in CRLF")
    return list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline="")))


expected = json.loads(run("--json", "--islands"))
rows = sheet(run("--csv"))
check(rows[0] == ["path", "file", "name", "oreMines", "structure", "sha256", "report"],
      f"the header {rows[0]}")
check([r[1] for r in rows[1:]] == names, f"the files {[r[1] for r in rows[1:]]}")
for row, entry in zip(rows[1:], expected):
    path, file, name, mines, structure, digest, report = row
    check(path == entry["path"] and name == entry["name"] and report == entry["report"],
          f"{file!r}: path, name and report as --json gives them")
    check(mines == ("" if entry["oreMines"] is None else str(entry["oreMines"])),
          f"{file!r}: ore mines {mines!r}")
    check(structure == (entry["structure"] or "") and digest == (entry["sha256"] or ""),
          f"{file!r}: structure {structure!r}, digest {digest!r}")
    if os.path.exists(path) and entry["oreMines"] is not None:
        with open(path, "rb") as f:
            check(digest == hashlib.sha256(f.read()).hexdigest(), f"{file!r}: the digest")
check(rows[1][2] == "Küste, Süd", f"a display name with a comma and umlauts: {rows[1][2]!r}")
check([r[4] for r in rows[1:]] == ["whole"] * 5 + ["cut", "none", ""],
      f"the structures {[r[4] for r in rows[1:]]}")

islands = sheet(run("--csv", "--islands"))
fields = ["offset", "number", "width", "height", "x", "y", "mines2401", "mines2403", "oreMines"]
check(islands[0] == ["file"] + fields, f"the islands' header {islands[0]}")
wanted = [[entry["file"]] + ["" if island[f] is None else str(island[f]) for f in fields]
          for entry in expected for island in entry["islands"] or []]
check(islands[1:] == wanted, "one row per island, as --json --islands gives them")
sys.exit(1 if failures else 0)
