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

# In a virtual screen: "Form1" until its first focus, then the title, and "Close" ends it with 0.
"$root/scripts/make-demo-prefix" "$build" "$work/prefix"
cat >"$work/session" <<'SESSION'
set -eu
cd "$WINEPREFIX/drive_c"
"$PROGRAM" &
pid=$!
window=$(timeout 10 xdotool search --sync --name '^Form1$' | head -n 1)
xdotool windowfocus --sync "$window"
tries=0
until [ "$(xdotool getwindowname "$window")" = "Brannoc's Tarnoquell" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 100 ] || { echo "FAIL: title never set" >&2; kill "$pid"; exit 1; }
  sleep 0.05
done
xdotool mousemove --window "$window" 229 196 click 1
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status after Close" >&2; exit 1; }
SESSION
PROGRAM=$program WINEPREFIX="$work/prefix" \
  xvfb-run -a -s '-screen 0 1024x768x24' sh "$work/session"
echo "1 passed, 0 failed"
