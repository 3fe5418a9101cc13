#!/bin/sh
# writes_no_file_test.sh PROGRAM BUILD: the program, traced from start-up to closing, creates,
# truncates, renames and removes no file, neither as root nor as an ordinary user: on the demo
# game, and without a game, through the folder dialog and the message box.
set -eu
program=$1 build=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
"$root/scripts/make-demo-prefix" "$build" "$work/game"
mkdir -p "$work/nogame/dosdevices" "$work/nogame/drive_c"
ln -s ../drive_c "$work/nogame/dosdevices/c:"

# Runs inside the virtual screen: the program under strace until it has filled itself, then
# "Close". Without a game, the folder dialog is cancelled and the message box confirmed first.
# Every call that may change the file system is traced, whatever its outcome.
cat >"$work/session" <<'SESSION'
set -eu
# titled N: waits until N windows carry the program's title and lists them.
titled() {
  tries=0
  until [ "$(xdotool search --name "^Brannoc's Tarnoquell\$" 2>/dev/null | wc -l)" -eq "$1" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || { echo "FAIL: not $1 windows titled" >&2; kill "$pid"; exit 1; }
    sleep 0.05
  done
  xdotool search --name "^Brannoc's Tarnoquell\$" | sort
}
cd "$WINEPREFIX/drive_c"
strace -f -o "$TRACE" -e trace=%file,ftruncate "$PROGRAM" &
pid=$!
if [ "$(basename "$WINEPREFIX")" = nogame ]; then
  dialog=$(titled 2)
  xdotool key Escape
  tries=0
  until [ "$(titled 2)" != "$dialog" ]; do  # the message box in the folder dialog's place
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || { echo "FAIL: no message box" >&2; kill "$pid"; exit 1; }
    sleep 0.05
  done
  xdotool key Return
fi
window=$(titled 1)
xdotool mousemove --window "$window" 229 196 click 1
wait "$pid"
SESSION

failed=0 passed=0
# check USER PREFIX: runs the session as USER on PREFIX with a fresh home and configuration.
check() {
  user=$1 prefix=$2
  run="$user-$(basename "$prefix")"
  home="$work/home-$run"
  mkdir -p "$home/config"
  touch "$work/trace-$run"
  chown -R "$user" "$home" "$work/trace-$run"
  before=$(ls -lAR --time-style=full-iso "$home" /etc/fltk 2>/dev/null || true)
  as=""
  [ "$(id -un)" = "$user" ] || as="runuser -u $user --"
  if ! $as env HOME="$home" XDG_CONFIG_HOME="$home/config" \
    PROGRAM="$program" WINEPREFIX="$prefix" TRACE="$work/trace-$run" \
    timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' sh "$work/session"; then
    echo "FAIL: as $user on $(basename "$prefix"), the session did not end normally" >&2
    failed=$((failed + 1))
    return
  fi
  after=$(ls -lAR --time-style=full-iso "$home" /etc/fltk 2>/dev/null || true)
  writes=$(grep -E 'open(at)?\(.*O_(WRONLY|RDWR|CREAT|TRUNC)|^[0-9]+ +(creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|truncate|ftruncate|link|linkat|symlink|symlinkat|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|mknod|mknodat)\(' \
    "$work/trace-$run" || true)
  if [ -n "$writes" ] || [ "$before" != "$after" ]; then
    echo "FAIL: as $user on $(basename "$prefix"), the program changed files:" >&2
    echo "$writes" >&2
    [ "$before" = "$after" ] || echo "listing of $home and /etc/fltk changed" >&2
    failed=$((failed + 1))
    return
  fi
  passed=$((passed + 1))
}

users=$(id -un)
[ "$(id -u)" -ne 0 ] || users="root nobody"
for user in $users; do
  for prefix in "$work/game" "$work/nogame"; do
    check "$user" "$prefix"
  done
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
