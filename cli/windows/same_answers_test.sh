#!/bin/sh
# same_answers_test.sh SCAN_EXE LINUX_SCAN SAVEGEN WORK: tarnoquell-scan.exe under Wine and the
# Linux tarnoquell-scan over the same Wine prefix give the same report, byte for byte, on a
# folder of awkward names whose registry entry Wine itself wrote, names that Windows-1252 cannot
# hold among them, with a cut savegame and one sent twice for the facts of the JSON report.
set -eu
exe=$1 linux_scan=$2 savegen=$3 work=$4
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$work"
. "$root/scripts/wine-paths"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
"$root/scripts/wine-prefix" "$WINEPREFIX" headless

game="$WINEPREFIX/drive_c/Spiele/ANNO1602"
rm -rf "$WINEPREFIX/drive_c/Spiele"
mkdir -p "$game/SAVEGAME/ordner.gam"
"$savegen" --demo --games 3 --seed 1602 --size 64K "$game/SAVEGAME" >/dev/null
cd "$game/SAVEGAME"
seed=20
for name in "Äußere Riffe.gam" "straße.gam" "STRASSE.gam" "it's.gam" "co-op.gam" "game-1.gam" \
  "game10.gam" "123.gam" "ärger.gam" "Ärger2.gam" "GROSS.GAM" "gemischt.Gam" "notiz.gam.bak" \
  "Ōsaka.gam" "Жар.gam"; do
  "$savegen" --seed $seed --size 16K "$name" >/dev/null
  seed=$((seed + 1))
done
: >leer.gam
head -c 10000 game01.gam >gekappt.gam
cp game02.gam zweimal.gam
# Names that the name order counts equal or that letter case alone tells apart, created against
# the order Wine lists them in: a listing keeps the first of equal names as Wine hands them out.
mkdir -p "$game/ORDNUNG"
seed=40
for name in "\305\270z.gam" "\303\277a.gam" "\303\204b.gam" "\303\244a.gam" "\305\223uvre.gam" \
  "\305\222UVRE.gam" "stra\303\237e.gam" "strasse.gam" "k.gam" "K.gam" "apfel.gam" "Apfel.gam"; do
  "$savegen" --seed $seed --size 16K "$game/ORDNUNG/$(printf "$name")" >/dev/null
  seed=$((seed + 1))
done
# Paths about as long as Windows takes them: C:\L\<200>\ holds 205 characters.
long="L/$(printf '%0200d' 0)"
mkdir -p "$WINEPREFIX/drive_c/$long/$(printf '%060d' 0)"
for length in 50 53 54 55; do
  cp "$game/SAVEGAME/game01.gam" "$WINEPREFIX/drive_c/$long/$(printf "%0$((length - 4))d" 0).gam"
done
# The name table in Windows-1252, as the game writes it: "Äußere Bucht", "Küste".
printf 'SPIELNAME 1, "\304u\337ere Bucht"\r\nSPIELNAME 2, "K\374ste"\r\n' >"$game/Game.dat"
cd "$WINEPREFIX/drive_c"

"$wine" reg add 'HKCU\Software\ANNO1602' /v INSTALL_DIR /d 'C:\Spiele\ANNO1602\' /f \
  </dev/null >/dev/null 2>&1
# The Linux program reads user.reg, which wineserver writes when it ends.
"$wineserver" -w

status=0
compare() {
  "$wine" "$exe" "$@" >"$work/windows.out" 2>"$work/windows.err" </dev/null || true
  "$linux_scan" "$@" >"$work/linux.out" 2>"$work/linux.err" </dev/null || true
  # The path of each file is the host's own: a Windows path on Windows. It is the JSON's
  # "path", the page's title of a file name and the sheet's first column.
  paths='s/"path": "[^"]*", //; s/<td title="[^"]*">/<td>/'
  [ "${1:-}" = --csv ] && paths='s/^[^,]*,//'
  for system in windows linux; do
    sed "$paths" "$work/$system.out" >"$work/$system.cmp"
  done
  if ! cmp -s "$work/windows.cmp" "$work/linux.cmp" || ! cmp -s "$work/windows.err" "$work/linux.err" ||
    { [ ! -s "$work/linux.cmp" ] && [ ! -s "$work/linux.err" ]; }; then
    echo "FAIL: tarnoquell-scan $* differs between Windows and Linux:"
    diff "$work/windows.cmp" "$work/linux.cmp" || true
    diff "$work/windows.err" "$work/linux.err" || true
    status=1
  fi
}
compare
compare 'C:\Spiele\ANNO1602\SAVEGAME'
compare --json 'C:\Spiele\ANNO1602\SAVEGAME'
compare --json --islands 'C:\Spiele\ANNO1602\SAVEGAME'
compare --csv 'C:\Spiele\ANNO1602\SAVEGAME'
compare --csv --islands 'C:\Spiele\ANNO1602\SAVEGAME'
compare --html
compare --html 'C:\Spiele\ANNO1602\SAVEGAME' 'C:\Spiele\ANNO1602\SAVEGAME\game01.gam'
compare 'C:\Spiele\ANNO1602\SAVEGAME\game01.gam' 'C:\Spiele\ANNO1602\SAVEGAME\leer.gam' \
  'C:\Spiele\ANNO1602\SAVEGAME\ordner.gam' 'C:\Spiele\ANNO1602\SAVEGAME\fehlt.gam'
# Paths that Windows takes otherwise than the host: dots and spaces that end them, wildcards,
# names outside Windows-1252, and the ANSI calls' length limit.
S='C:\Spiele\ANNO1602\SAVEGAME'
compare "$S\game01.gam." "$S\game02.gam " "$S.\game01.gam" "$S\*.gam" "$S\game0?.gam" \
  'C:\U\жA.gam' 'C:\Spiele\*\SAVEGAME'
compare --json 'C:\Spiele\ANNO1602\ORDNUNG'
L="C:\\L\\$(printf '%0200d' 0)"
compare "$L" "$L\\$(printf '%049d' 0).gam" "$L\\$(printf '%050d' 0).gam"
compare "$L\\$(printf '%060d' 0)"
compare "$long/$(printf '%060d' 0)"
"$wineserver" -w
[ "$status" -eq 0 ] && echo "The same report on Windows and Linux:" && cat "$work/linux.out"
exit "$status"
