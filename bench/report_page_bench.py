#!/usr/bin/python3
"""report_page_bench.py BUILD [WORK]: the organiser's page for a folder of 500 savegames of
1 MiB: its size, the time Chromium takes from opening the file to the table shown and to the
page loaded, the time from a click on a row to its map drawn, and the time of --html against
--json --islands on the same folder. Wall-clock figures of one machine; read them as such."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(root, "cli"))
from report_testing import start_chromium, use_host_prefix  # noqa: E402

SAVEGAMES = 500
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="report-page-bench-")
scan = os.path.join(build, "cli", "tarnoquell-scan")
savegen = os.path.join(build, "savegen", "tarnoquell-savegen")
folder = os.path.join(work, "SAVEGAME")
if not os.path.isdir(folder):
    os.makedirs(folder)
    for seed in range(SAVEGAMES):
        subprocess.run([savegen, "--seed", str(seed), "--size", "1M",
                        os.path.join(folder, f"save{seed:03d}.gam")],
                       check=True, stdout=subprocess.DEVNULL)
use_host_prefix(work)


def best_of(runs, *options):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([scan, *options, folder], stdout=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    return min(times)


json_time = best_of(5, "--json", "--islands")
html_time = best_of(5, "--html")
print(f"--json --islands {json_time * 1000:.0f} ms, --html {html_time * 1000:.0f} ms: "
      f"{html_time / json_time:.2f}x (at most 1.5x)")

page = os.path.join(work, "report.html")
with open(page, "wb") as out:
    subprocess.run([scan, "--html", folder], stdout=out, check=True)
print(f"page of {SAVEGAMES} savegames: {os.path.getsize(page) / 1e6:.2f} MB (at most 5 MB)")

driver = start_chromium(os.path.join(work, "profile"))
try:
    loads = []
    for _ in range(5):
        driver.get("about:blank")
        driver.get("file://" + page)
        loads.append(driver.execute_script(
            "const n = performance.getEntriesByType('navigation')[0];"
            "const paint = performance.getEntriesByName('first-contentful-paint')[0];"
            "return [paint ? paint.startTime : NaN, n.loadEventEnd];"))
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
finally:
    driver.quit()
    if len(sys.argv) <= 2:
        shutil.rmtree(work)
