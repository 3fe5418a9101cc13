#!/usr/bin/python3
"""report_page_bench.py BUILD [WORK]: the organiser's page for a folder of 500 savegames of
1 MiB: its size, the time Chromium takes from opening the file to the table shown and to the
page loaded, the time from a click on a row to its map drawn, and the time of --html against
--json --islands on the same folder. Wall-clock figures of one machine; read them as such.

Two folders: savegames of about 30 islands and 700 ore mines, as an entry of the competition
holds them (the generator's 256 KiB, filled up to 1 MiB by a chunk of map data), and the
generator's own 1 MiB, four times as many islands and mines, as a harder case."""
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(root, "cli"))
from report_testing import generate_savegame, start_chromium, use_host_prefix  # noqa: E402,E501

SAVEGAMES = 500
MIB = 1 << 20
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="report-page-bench-")
scan = os.path.join(build, "cli", "tarnoquell-scan")
savegen = os.path.join(build, "savegen", "tarnoquell-savegen")


def savegame_folder(name, generated_size):
    """A folder of SAVEGAMES savegames of 1 MiB, generated at generated_size and filled up with
    one chunk of map data, so that each stays a whole run of chunks."""
    folder = os.path.join(work, name)
    if os.path.isdir(folder):
        return folder
    os.makedirs(folder)
    for seed in range(SAVEGAMES):
        path = os.path.join(folder, f"save{seed:03d}.gam")
        generate_savegame(savegen, path, seed, generated_size)
        filler = MIB - os.path.getsize(path) - 20
        if filler >= 0:
            with open(path, "ab") as out:
                out.write(b"MAPDATA".ljust(16, b"\0") + struct.pack("<I", filler) +
                          bytes(filler))
    return folder


folders = [("about 30 islands", savegame_folder("SAVEGAME", MIB // 4)),
           ("about 120 islands", savegame_folder("DENSE", MIB))]
use_host_prefix(work)


def best_of(folder, runs, *options):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([scan, *options, folder], stdout=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    return min(times)


def measure(driver, shape, folder):
    json_time = best_of(folder, 5, "--json", "--islands")
    html_time = best_of(folder, 5, "--html")
    print(f"-- {SAVEGAMES} savegames of 1 MiB, {shape}")
    print(f"--json --islands {json_time * 1000:.0f} ms, --html {html_time * 1000:.0f} ms: "
          f"{html_time / json_time:.2f}x (at most 1.5x)")

    page = os.path.join(work, "report.html")
    with open(page, "wb") as out:
        subprocess.run([scan, "--html", folder], stdout=out, check=True)
    print(f"page: {os.path.getsize(page) / 1e6:.2f} MB (at most 5 MB)")

    loads = []
    for _ in range(5):
        driver.get("about:blank")
        driver.get("file://" + page)
        # The paint entry may be recorded a little after the load returns.
        loads.append(driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const look = (tries) => {"
            "  const n = performance.getEntriesByType('navigation')[0];"
            "  const paint = performance.getEntriesByName('first-contentful-paint')[0];"
            "  if ((paint && n.loadEventEnd > 0) || tries === 0)"
            "    return done([paint ? paint.startTime : -1, n.loadEventEnd]);"
            "  setTimeout(() => look(tries - 1), 20);"
            "};"
            "look(100);"))
    paint = statistics.median(load[0] for load in loads)
    loaded = statistics.median(load[1] for load in loads)
    print(f"table shown {paint:.0f} ms, page loaded {loaded:.0f} ms after opening the file "
          "(median of 5; at most 1000 ms)")
    # From the click to the frame after the map is in the page.
    draws = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "const rows = Array.from(document.querySelectorAll('tbody tr')).slice(0, 50);"
        "const times = [];"
        "const next = (i) => {"
        "  if (i === rows.length) return done(times);"
        "  const start = performance.now();"
        "  rows[i].click();"
        "  requestAnimationFrame(() => setTimeout(() => {"
        "    times.push([performance.now() - start,"
        "      document.querySelectorAll('svg.map .mine').length]);"
        "    next(i + 1); }, 0));"
        "};"
        "next(0);")
    times = [draw[0] for draw in draws]
    markers = statistics.median(draw[1] for draw in draws)
    print(f"map drawn {statistics.median(times):.1f} ms after the click (median of "
          f"{len(draws)} rows of {markers:.0f} markers, slowest {max(times):.1f} ms; "
          "at most 100 ms)")


driver = start_chromium(os.path.join(work, "profile"))
try:
    for shape, folder in folders:
        measure(driver, shape, folder)
finally:
    driver.quit()
    if len(sys.argv) <= 2:
        shutil.rmtree(work)
