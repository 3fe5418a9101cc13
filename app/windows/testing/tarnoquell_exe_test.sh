#!/bin/sh
# tarnoquell_exe_test.sh PROGRAM PROBE SAVEGEN WORK (all three Windows programs): tarnoquell.exe itself under Wine in a virtual
# screen, without a window manager and under Openbox: it fills itself from the game that the
# registry names, shows the report of lastgame.gam, prints nothing, and "Close" ends it with 0.
set -eu
mkdir -p "$4"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
program=$(absolute "$1") probe=$(absolute "$2") savegen=$(absolute "$3") work=$(cd "$4" && pwd)
root=$(cd "$(dirname "$0")/../../.." && pwd)
. "$root/scripts/wine-paths"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
# A prefix with Wine's display driver: the windows appear on the virtual screen.
"$root/scripts/wine-prefix" "$WINEPREFIX"

game="$WINEPREFIX/drive_c/Games/ANNO1602"
rm -rf "$game"
"$wine" "$savegen" --demo --games 3 --seed 1602 --size 64K "$game/SAVEGAME" </dev/null |
  tr -d '\r' >"$work/generated"
mines=$(grep 'lastgame.gam' "$work/generated" | cut -f2)
"$wine" reg add 'HKCU\Software\ANNO1602' /v INSTALL_DIR /d 'C:\Games\ANNO1602' /f \
  </dev/null >/dev/null 2>&1
# A wineserver started without a display would keep its desktop without one.
"$wineserver" -w

cat >"$work/session" <<'SESSION'
set -eu
# Started in another folder than the savegames', so the folder list moves there.
cd "$WINEPREFIX/drive_c"
"$WINE" "$PROGRAM" </dev/null >"$WORK/program.log" 2>&1 &
pid=$!
fail() {
  echo "FAIL${WM:+ under Openbox}: $*" >&2
  kill "$pid" 2>/dev/null || true
  "$WINESERVER" -k 2>/dev/null || true
  exit 1
}
window=$(timeout 30 xdotool search --sync --name "^Brannoc's Tarnoquell\$" | head -n 1) || true
[ -n "$window" ] || fail "the window did not fill itself: $(cat "$WORK/program.log")"
"$WINE" "$PROBE" "Brannoc's Tarnoquell" </dev/null | tr -d '\r' >"$WORK/shown" ||
  fail "the window could not be read"
selected=$(sed -n 1p "$WORK/shown")
memo=$(sed -n 3p "$WORK/shown")
[ "$selected" = lastgame.gam ] || fail "selected \"$selected\", not lastgame.gam"
[ "$memo" = "Anzahl Erzminen: $MINES" ] || fail "the memo reads \"$memo\", not $MINES mines"
xdotool mousemove $(sed -n 4p "$WORK/shown") click 1
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status after Close"
# Wine says on standard error, whatever WINEDEBUG asks, when it cannot read what a drive is.
[ ! -s "$WORK/program.log" ] || fail "the program printed: $(cat "$WORK/program.log")"
"$WINESERVER" -w
SESSION
PROGRAM=$program PROBE=$probe WORK=$work MINES=$mines WINE=$wine WINESERVER=$wineserver \
  "$root/scripts/virtual-screens" "$work/session"
echo "tarnoquell.exe filled itself with lastgame.gam's $mines ore mines and closed, twice"
