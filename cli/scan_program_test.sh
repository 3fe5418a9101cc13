#!/bin/sh
# The built tarnoquell-scan as a shell runs it: what it says and its exit status when standard
# output fails, --help and --version, --prefixes, a Wine prefix that is missing, a registry that
# cannot be read and a home beyond the search's bound.
# usage: scan_program_test.sh PROGRAM VERSION [EMULATOR]
# With an EMULATOR (Wine), PROGRAM is the Windows program, which has no prefix of its own to miss.
program=$1
version=$2
emulator=${3:-}
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -z "$emulator" ]; then
  export WINEPREFIX="$scratch/prefix"
  mkdir -p "$WINEPREFIX/dosdevices" "$WINEPREFIX/drive_c"
  ln -s ../drive_c "$WINEPREFIX/dosdevices/c:"
fi
printf 'INSEL5' >"$scratch/game01.gam"

# expect WHAT STATUS WANTED_STATUS STDERR_FILE PATTERN
expect() {
  if [ "$2" -ne "$3" ]; then
    echo "FAIL: $1: exit status $2, wanted $3; standard error:" >&2
    cat "$4" >&2
    failures=$((failures + 1))
  elif [ -n "$5" ] && ! grep -q -- "$5" "$4"; then
    echo "FAIL: $1: standard error lacks '$5':" >&2
    cat "$4" >&2
    failures=$((failures + 1))
  fi
}

for args in "$scratch/game01.gam" "--json $scratch/game01.gam" "--help" "-h" "--version"; do
  # shellcheck disable=SC2086
  $emulator "$program" $args >/dev/full 2>"$scratch/err"
  expect "$args >/dev/full" $? 1 "$scratch/err" "cannot write to standard output"
  # shellcheck disable=SC2086
  $emulator "$program" $args >&- 2>"$scratch/err"
  expect "$args with standard output closed" $? 1 "$scratch/err" "cannot write to standard output"
done

$emulator "$program" --help >"$scratch/out" 2>"$scratch/err"
expect "--help" $? 0 "$scratch/err" ""
grep -q '^usage: tarnoquell-scan' "$scratch/out" || { echo "FAIL: --help prints no usage" >&2; failures=$((failures + 1)); }

# A usage error says what was wrong and where to read more, in two lines and no more.
$emulator "$program" --frobnicate >"$scratch/out" 2>"$scratch/err"
expect "--frobnicate" $? 2 "$scratch/err" "tarnoquell-scan: unknown option --frobnicate"
[ "$(sed -n '2,$p' "$scratch/err")" = "Try 'tarnoquell-scan --help' for more information." ] || {
  echo "FAIL: a usage error printed more than its line and where to read more:" >&2
  cat "$scratch/err" >&2
  failures=$((failures + 1))
}

$emulator "$program" --version >"$scratch/out" 2>"$scratch/err"
expect "--version" $? 0 "$scratch/err" ""
[ "$(cat "$scratch/out")" = "tarnoquell-scan $version" ] || {
  echo "FAIL: --version printed '$(cat "$scratch/out")', wanted 'tarnoquell-scan $version'" >&2
  failures=$((failures + 1))
}

$emulator "$program" "$scratch/game01.gam" >"$scratch/out" 2>"$scratch/err"
expect "a savegame" $? 0 "$scratch/err" ""
[ -s "$scratch/err" ] && { echo "FAIL: a savegame wrote to standard error:" >&2; cat "$scratch/err" >&2; failures=$((failures + 1)); }

if [ -z "$emulator" ]; then
  WINEPREFIX="$scratch/missing" "$program" 'C:\SAVEGAME' >"$scratch/out" 2>"$scratch/err"
  expect "a missing prefix" $? 1 "$scratch/err" "$scratch/missing: the Wine prefix (WINEPREFIX) is no folder"
  WINEPREFIX="$scratch/missing" "$program" "$scratch/game01.gam" >"$scratch/out" 2>"$scratch/err"
  expect "a missing prefix beside a host path" $? 0 "$scratch/err" \
    "$scratch/missing: the Wine prefix (WINEPREFIX) is no folder"
fi

$emulator "$program" --prefixes >"$scratch/out" 2>"$scratch/err"
status=$?
if [ -z "$emulator" ]; then
  expect "--prefixes" $status 0 "$scratch/err" ""
  printf 'used\tnone\tWINEPREFIX\t%s\t-\n' "$WINEPREFIX" | cmp -s - "$scratch/out" || {
    echo "FAIL: --prefixes listed '$(cat "$scratch/out")', wanted only WINEPREFIX" >&2
    failures=$((failures + 1))
  }
  # Without WINEPREFIX the home's prefixes are listed, the one that holds the game in use.
  home="$scratch/home"
  steam="$home/.local/share/Steam/steamapps/compatdata/1/pfx"
  mkdir -p "$home/.wine" "$steam"
  printf 'WINE REGISTRY Version 2\n\n[Software\\\\ANNO1602] 1\n"INSTALL_DIR"="C:\\\\Spiele\\\\"\n' \
    >"$steam/user.reg"
  env -u WINEPREFIX HOME="$home" "$program" --prefixes >"$scratch/out" 2>"$scratch/err"
  expect "--prefixes of a home" $? 0 "$scratch/err" ""
  printf -- '-\tnone\tWine\t%s\t-\nused\tgame\tSteam\t%s\tC:\\\\Spiele\\\\\n' "$home/.wine" "$steam" |
    cmp -s - "$scratch/out" || {
    echo "FAIL: --prefixes of a home listed:" >&2
    cat "$scratch/out" >&2
    failures=$((failures + 1))
  }
  # A registry that cannot be read is named, beside the message of a game not found.
  unreadable="$scratch/unreadable"
  mkdir -p "$unreadable/dosdevices"
  mkfifo "$unreadable/user.reg"
  WINEPREFIX="$unreadable" "$program" >"$scratch/out" 2>"$scratch/err"
  expect "an unreadable registry" $? 1 "$scratch/err" "^tarnoquell-scan: Cannot find your 1602 installation directory; name the savegames or their folder as PATH$"
  expect "an unreadable registry" 1 1 "$scratch/err" \
    "^tarnoquell-scan: $unreadable/user.reg: the registry cannot be read: it is a named pipe$"
  WINEPREFIX="$unreadable" "$program" --prefixes >"$scratch/out" 2>"$scratch/err"
  expect "--prefixes of an unreadable registry" $? 0 "$scratch/err" ""
  printf 'used\tunreadable\tWINEPREFIX\t%s\t-\n' "$unreadable" | cmp -s - "$scratch/out" || {
    echo "FAIL: --prefixes of an unreadable registry listed '$(cat "$scratch/out")'" >&2
    failures=$((failures + 1))
  }
  # A registry beyond the search's bound is left unread, and the cut is told.
  truncate -s 129M "$home/.wine/user.reg"
  env -u WINEPREFIX HOME="$home" "$program" --prefixes >"$scratch/out" 2>"$scratch/err"
  expect "--prefixes of a home beyond the bound" $? 0 "$scratch/err" \
    "^tarnoquell-scan: the search for the game's Wine prefix stopped at its bound of 128 MiB read"
  printf -- '-\tunread\tWine\t%s\t-\nused\tgame\tSteam\t%s\tC:\\\\Spiele\\\\\n' "$home/.wine" "$steam" |
    cmp -s - "$scratch/out" || {
    echo "FAIL: --prefixes of a home beyond the bound listed:" >&2
    cat "$scratch/out" >&2
    failures=$((failures + 1))
  }
  env -u WINEPREFIX HOME="$home" "$program" --verbose "$scratch/game01.gam" >"$scratch/out" \
    2>"$scratch/err"
  expect "a scan in a home beyond the bound" $? 0 "$scratch/err" "stopped at its bound of 128 MiB"
  # Savegames named by host path need no prefix: the home is not searched at all.
  env -u WINEPREFIX HOME="$home" "$program" "$scratch/game01.gam" >"$scratch/out" 2>"$scratch/err"
  expect "a savegame by host path in a home beyond the bound" $? 0 "$scratch/err" ""
  [ -s "$scratch/err" ] && {
    echo "FAIL: a savegame by host path searched the home:" >&2
    cat "$scratch/err" >&2
    failures=$((failures + 1))
  }
else
  # Windows has no Wine prefixes to list: the option is unknown there.
  expect "--prefixes" $status 2 "$scratch/err" "^tarnoquell-scan: unknown option --prefixes$"
fi

$emulator "$program" --names "$scratch/missing.dat" "$scratch/game01.gam" >"$scratch/out" 2>"$scratch/err"
expect "a missing --names file" $? 2 "$scratch/err" "missing.dat: the name table given with --names cannot be opened"

for jobs in 0 -1 x '' 257 2x; do
  $emulator "$program" --jobs "$jobs" "$scratch/game01.gam" >"$scratch/out" 2>"$scratch/err"
  expect "--jobs '$jobs'" $? 2 "$scratch/err" "--jobs needs a number of threads from 1 to 256"
done
$emulator "$program" "$scratch/game01.gam" --jobs >"$scratch/out" 2>"$scratch/err"
expect "--jobs without a number" $? 2 "$scratch/err" "--jobs needs a number of threads"
$emulator "$program" --jobs 3 "$scratch/game01.gam" >"$scratch/out" 2>"$scratch/err"
expect "--jobs 3" $? 0 "$scratch/err" ""

[ "$failures" -eq 0 ]
