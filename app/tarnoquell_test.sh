#!/bin/sh
# tarnoquell_test.sh PROGRAM BUILD: the program itself, without a display and in a virtual one.
set -eu
program=$1 build=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Without a display it says so and ends non-zero.
if env -u DISPLAY "$program" 2>"$work/stderr"; then
  echo "FAIL: ran without a display" >&2
  exit 1
fi
grep -q "cannot open the X display" "$work/stderr" || {
  echo "FAIL: no clear message without a display:" >&2
  cat "$work/stderr" >&2
  exit 1
}

# In a virtual screen, the window takes the focus itself, fills itself (its title changes from
# "Form1") and "Close" ends it with 0: without a window manager, and under Openbox set to give a
# new window no focus of its own.
"$root/scripts/make-demo-prefix" "$build" "$work/prefix"
cat >"$work/session" <<'SESSION'
set -eu
cd "$WINEPREFIX/drive_c"
"$PROGRAM" &
pid=$!
window=$(timeout 10 xdotool search --sync --name "^Brannoc's Tarnoquell\$" | head -n 1)
[ -n "$window" ] || {
  echo "FAIL: the window did not fill itself${WM:+ under Openbox}" >&2
  kill "$pid"
  exit 1
}
xdotool mousemove --window "$window" 229 196 click 1
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status after Close${WM:+ under Openbox}" >&2; exit 1; }
SESSION
PROGRAM=$program WINEPREFIX="$work/prefix" "$root/scripts/virtual-screens" "$work/session"
echo "1 passed, 0 failed"
