#!/bin/sh
# writes_no_file_test.sh PROGRAM BUILD: the program, traced through start-up and closing, creates,
# truncates, renames and removes no file, neither as root nor as an ordinary user.
set -eu
program=$1 build=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
"$root/scripts/make-demo-prefix" "$build" "$work/prefix"

# Runs inside the virtual screen: the program under strace until it has filled itself, then
# "Close". Every call that may change the file system is traced, whatever its outcome.
cat >"$work/session" <<'SESSION'
set -eu
cd "$WINEPREFIX/drive_c"
strace -f -o "$TRACE" -e trace=%file,ftruncate "$PROGRAM" &
pid=$!
window=$(timeout 10 xdotool search --sync --name "^Brannoc's Tarnoquell\$" | head -n 1)
[ -n "$window" ] || { kill "$pid"; exit 1; }
xdotool mousemove --window "$window" 229 196 click 1
wait "$pid"
SESSION

failed=0 passed=0
# check USER: runs the session as USER with a fresh home and configuration folder.
check() {
  user=$1
  home="$work/home-$user"
  mkdir -p "$home/config"
  touch "$work/trace-$user"
  chown -R "$user" "$home" "$work/trace-$user"
  before=$(ls -lAR --time-style=full-iso "$home" /etc/fltk 2>/dev/null || true)
  as=""
  [ "$(id -un)" = "$user" ] || as="runuser -u $user --"
  if ! $as env HOME="$home" XDG_CONFIG_HOME="$home/config" \
    PROGRAM="$program" WINEPREFIX="$work/prefix" TRACE="$work/trace-$user" \
    timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' sh "$work/session"; then
    echo "FAIL: as $user, the session did not end normally" >&2
    failed=$((failed + 1))
    return
  fi
  after=$(ls -lAR --time-style=full-iso "$home" /etc/fltk 2>/dev/null || true)
  writes=$(grep -E 'open(at)?\(.*O_(WRONLY|RDWR|CREAT|TRUNC)|^[0-9]+ +(creat|mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|truncate|ftruncate|link|linkat|symlink|symlinkat|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|mknod|mknodat)\(' \
    "$work/trace-$user" || true)
  if [ -n "$writes" ] || [ "$before" != "$after" ]; then
    echo "FAIL: as $user, the program changed files:" >&2
    echo "$writes" >&2
    [ "$before" = "$after" ] || echo "listing of $home and /etc/fltk changed" >&2
    failed=$((failed + 1))
    return
  fi
  passed=$((passed + 1))
}

if [ "$(id -u)" -eq 0 ]; then
  check root
  check nobody
else
  check "$(id -un)"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
