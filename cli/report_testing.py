"""What the report's tests and benchmark share: a Wine prefix over the host's files, and
Debian's Chromium, headless, driven through chromedriver, to open the page in."""
import os
import shutil
import subprocess
import sys

# The browser starts with nothing of its own to fetch, so that whatever the page requests is the
# page's own.
CHROMIUM_ARGUMENTS = [
    "--headless=new",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-default-apps",
    "--window-size=1500,900",
]

SKIPPED = 77


def start_chromium(user_data_dir):
    """A Chromium driver with a fresh profile in user_data_dir; exits with SKIPPED when no
    browser or driver is installed."""
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print("SKIP: python3-selenium is not installed")
        sys.exit(SKIPPED)
    driver_path = shutil.which("chromedriver")
    browser_path = shutil.which("chromium")
    if not driver_path or not browser_path:
        print("SKIP: chromium and chromium-driver are not installed")
        sys.exit(SKIPPED)
    options = webdriver.ChromeOptions()
    options.binary_location = browser_path
    for argument in CHROMIUM_ARGUMENTS + [f"--user-data-dir={user_data_dir}"]:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(driver_path), options=options)


def use_host_prefix(work):
    """Makes work/prefix a Wine prefix whose drive Z: is the host's root, as Wine makes it, and
    the one tarnoquell-scan uses from now on."""
    devices = os.path.join(work, "prefix", "dosdevices")
    os.makedirs(devices, exist_ok=True)
    if not os.path.lexists(os.path.join(devices, "z:")):
        os.symlink("/", os.path.join(devices, "z:"))
    os.environ["WINEPREFIX"] = os.path.join(work, "prefix")


def fresh_savegame_folder(work):
    """An empty work/SAVEGAME, everything else in work removed, with use_host_prefix(work)."""
    shutil.rmtree(work, ignore_errors=True)
    folder = os.path.join(work, "SAVEGAME")
    os.makedirs(folder)
    use_host_prefix(work)
    return folder


def generate_savegame(savegen, path, seed, size):
    """Writes the generator's savegame of seed and size (such as "64K") to path."""
    subprocess.run([savegen, "--seed", str(seed), "--size", str(size), path], check=True,
                   stdout=subprocess.DEVNULL)
