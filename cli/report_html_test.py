#!/usr/bin/python3
"""report_html_test.py SCAN SAVEGEN WORK: the page tarnoquell-scan --html writes, opened from a
file in headless Chromium, agrees with --json --islands row by row and marker by marker, sorts,
filters, opens a map by keyboard, shows hostile names as text, requests nothing and logs no
error. Exits 77 when no browser is installed."""
import json
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from report_testing import fresh_savegame_folder, generate_savegame, start_chromium  # noqa: E402,E501

scan, savegen, work = sys.argv[1:]
folder = fresh_savegame_folder(work)


def savegame(name, seed, size="64K"):
    generate_savegame(savegen, os.path.join(folder, name), seed, size)


for number in range(1, 4):
    savegame(f"game{number:02d}.gam", number)
savegame("<script>.gam", 7)
shutil.copy(os.path.join(folder, "game02.gam"), os.path.join(folder, "sent twice.gam"))
with open(os.path.join(folder, "game03.gam"), "rb") as whole:
    cut = whole.read(30000)
with open(os.path.join(folder, "cut.gam"), "wb") as f:
    f.write(cut)
open(os.path.join(folder, "leer.gam"), "wb").close()
with open(os.path.join(folder, "text.gam"), "w") as f:
    f.write("Anzahl Erzminen: 99\n")
# Names that would end the data's element or the page's markup if written as they are.
with open(os.path.join(work, "Game.dat"), "wb") as f:
    f.write(b'Objekt: SPIELNAME\r\nName: 1, "</script><b>fett</b>", 1\r\n'
            b'Name: 2, "K\xfcste, S\xfcd & <Nord>", 1\r\n')

page_path = os.path.join(work, "report.html")
with open(page_path, "wb") as page:
    subprocess.run([scan, "--html", folder], stdout=page)
expected = json.loads(subprocess.run([scan, "--json", "--islands", folder],
                                     stdout=subprocess.PIPE).stdout)
by_file = {entry["file"]: entry for entry in expected}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


driver = start_chromium(os.path.join(work, "profile"))
try:
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys

    driver.get("file://" + os.path.abspath(page_path))

    def rows():
        return driver.execute_script(
            "return Array.from(document.querySelectorAll('tbody tr'), r => "
            "[r.dataset.file, r.dataset.oreMines, r.hidden, r.cells[1].textContent]);")

    listed = rows()
    check([r[0] for r in listed] == [e["file"] for e in expected],
          "the rows are the listing's entries, in its order")
    for file, mines, _, _ in listed:
        count = by_file[file]["oreMines"]
        check(mines == ("" if count is None else str(count)), f"{file}: ore mines {mines!r}")

    # Hostile names are text, in the table and in the map's file name.
    check("<script>.gam" in by_file, "the hostile file name was listed")
    names = {r[0]: r[3] for r in listed}
    check(names.get("game01.gam") == "</script><b>fett</b>", "a display name with </script>")
    check(names.get("game02.gam") == "Küste, Süd & <Nord>", "a display name with & and <")
    check(driver.execute_script("return document.querySelectorAll('main b').length") == 0,
          "no markup from a name")

    # Sorting by ore mines: numbers as numbers, a file not read last; a second click reverses.
    button = driver.find_element(By.XPATH, "//th/button[normalize-space()='Ore mines']")
    counts = sorted(e["oreMines"] for e in expected if e["oreMines"] is not None)
    unread = sum(e["oreMines"] is None for e in expected)
    for order, ordered in (("ascending", counts), ("descending", counts[::-1])):
        button.click()
        shown = [r[1] for r in rows()]
        check(shown == [str(n) for n in ordered] + [""] * unread, f"sorted {order}: {shown}")
        check(button.find_element(By.XPATH, "..").get_attribute("aria-sort") == order,
              f"aria-sort {order}")

    # Filtering narrows the rows as one types, over every column.
    box = driver.find_element(By.ID, "filter")
    box.send_keys("küste")
    check([r[0] for r in rows() if not r[2]] == ["game02.gam"], "filtered by a display name")
    box.clear()
    box.send_keys("Cannot")
    visible = sorted(r[0] for r in rows() if not r[2])
    check(visible == sorted(e["file"] for e in expected if e["oreMines"] is None),
          f"filtered by the report: {visible}")
    box.send_keys(Keys.CONTROL, "a", Keys.DELETE)
    check(all(not r[2] for r in rows()), "an empty filter shows every row")

    # Every read savegame's map, opened by keyboard: its markers are the breakdown's tiles.
    for entry in expected:
        if entry["oreMines"] is None:
            continue
        row = driver.execute_script(
            "return Array.from(document.querySelectorAll('tbody tr'))"
            ".find(r => r.dataset.file === arguments[0]);", entry["file"])
        driver.execute_script("arguments[0].focus();", row)
        row.send_keys(Keys.ENTER)
        markers = driver.execute_script(
            "const map = Array.from(document.querySelectorAll('svg.map'))"
            "  .find(m => m.dataset.file === arguments[0]);"
            "return map && Array.from(map.querySelectorAll('.mine'), m => "
            "[Number(m.dataset.id), Number(m.dataset.x), Number(m.dataset.y)]);",
            entry["file"])
        tiles = [[t["id"], t["x"], t["y"]] for island in entry["islands"]
                 for t in island["mineTiles"]]
        check(markers is not None and sorted(markers) == sorted(tiles),
              f"{entry['file']}: markers {len(markers or [])}, tiles {len(tiles)}")
        check(len(tiles) + entry["mineTilesLeftOut"] == entry["oreMines"],
              f"{entry['file']}: the tiles add up to the count")

    requested = driver.execute_script(
        "return performance.getEntriesByType('resource').map(e => e.name);")
    check(requested == [], f"the page requested {requested}")
    errors = [e for e in driver.get_log("browser") if e["level"] in ("SEVERE", "WARNING")]
    check(errors == [], f"the browser logged {errors}")
finally:
    driver.quit()
sys.exit(1 if failures else 0)
