#!/bin/sh
# steam_prefix_test.sh PROGRAM SCAN BUILD: a home whose only Wine prefix is a Steam (Proton)
# prefix, the game's registry entry written there by Wine itself. Without WINEPREFIX, both
# programs find the game there: the scan lists its savegames and the window fills itself.
set -eu
program=$1 scan=$2 build=$3
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/wine-paths"
if [ -z "$wine" ] || [ -z "$wineserver" ]; then
  echo "SKIP: Wine is not installed"
  exit 77
fi
work=$(mktemp -d)
home="$work/home"
pfx="$home/.local/share/Steam/steamapps/compatdata/2460/pfx"
trap 'WINEPREFIX="$pfx" "$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Wine makes the prefix on its first run, as Proton does.
mkdir -p "$pfx"
HOME="$home" WINEPREFIX="$pfx" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
  "$wine" reg add 'HKCU\Software\ANNO1602' /v INSTALL_DIR /d 'C:\Games\ANNO1602\' /f \
  </dev/null >/dev/null 2>&1
HOME="$home" WINEPREFIX="$pfx" "$wineserver" -w
"$build/savegen/tarnoquell-savegen" --demo --games 3 --seed 2460 \
  "$pfx/drive_c/Games/ANNO1602/SAVEGAME" >/dev/null

# The scan without a path lists the game's savegames, as it does when WINEPREFIX names the prefix.
WINEPREFIX="$pfx" "$scan" >"$work/given" 2>&1 || fail "the scan over WINEPREFIX failed"
status=0
env -u WINEPREFIX HOME="$home" "$scan" >"$work/found" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "the scan without WINEPREFIX ended with $status: $(cat "$work/err")"
[ "$(wc -l <"$work/found")" -eq 4 ] || fail "the scan listed $(wc -l <"$work/found") savegames, not 4"
cmp -s "$work/given" "$work/found" || fail "the scan found another report than over WINEPREFIX"

env -u WINEPREFIX HOME="$home" "$scan" --verbose >/dev/null 2>"$work/err"
grep -qxF "tarnoquell-scan: Wine prefix (Steam): $pfx" "$work/err" ||
  fail "--verbose does not name the prefix: $(cat "$work/err")"

env -u WINEPREFIX HOME="$home" "$scan" --prefixes >"$work/prefixes"
printf 'used\tgame\tSteam\t%s\tC:\\\\Games\\\\ANNO1602\\\\\n' "$pfx" >"$work/wanted"
cmp -s "$work/prefixes" "$work/wanted" || fail "--prefixes listed: $(cat "$work/prefixes")"

# The window fills itself without asking for the folder: one window, titled when it is filled,
# without a window manager and under one.
cat >"$work/session" <<'SESSION'
set -eu
env -u WINEPREFIX HOME="$HOMEDIR" "$PROGRAM" &
pid=$!
window=$(timeout 10 xdotool search --sync --name "^Brannoc's Tarnoquell\$" | head -n 1)
[ -n "$window" ] || { echo "FAIL: the window did not fill itself${WM:+ under Openbox}" >&2; kill "$pid"; exit 1; }
sleep 0.5
windows=$(xdotool search --onlyvisible --name "^Brannoc's Tarnoquell\$" | wc -l)
[ "$windows" -eq 1 ] || { echo "FAIL: $windows windows: a folder dialog came up" >&2; kill "$pid"; exit 1; }
xdotool mousemove --window "$window" 229 196 click 1
wait "$pid"
SESSION
HOMEDIR="$home" PROGRAM="$program" "$root/scripts/virtual-screens" "$work/session" ||
  fail "the window over the Steam prefix"

[ "$failures" -eq 0 ]
echo "1 passed, 0 failed"
