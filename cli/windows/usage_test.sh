#!/bin/sh
# usage_test.sh PROGRAM README EMULATOR...: the Windows scanner speaks of Windows alone, knows no
# --prefixes, and the zip's README.txt lists every option its --help names.
set -u
program=$1 readme=$2
shift 2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
help=$("$@" "$program" --help) || fail "--help failed"
for word in Wine WINEPREFIX Steam Lutris Linux prefix; do
  echo "$help" | grep -qi -- "$word" && fail "--help speaks of $word"
done
for option in $(echo "$help" | grep -o -- '--[a-z]*' | sort -u); do
  grep -q -- "$option\\b" "$readme" || fail "README.txt does not list $option"
done
"$@" "$program" --prefixes >/dev/null 2>&1
[ $? -eq 2 ] || fail "--prefixes is no usage error"
[ "$failures" -eq 0 ] || exit 1
echo "usage_test: fine"
