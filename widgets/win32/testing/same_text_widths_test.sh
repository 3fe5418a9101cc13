#!/bin/sh
# same_text_widths_test.sh WINE WINDOWS_TEXT_WIDTHS LINUX_TEXT_WIDTHS: the Linux window draws the
# report line, a display name with umlauts and the lines shown for a folder without savegames
# as wide as the Windows program under Wine draws them, within a pixel, regular and bold, in a
# font of the same line height; at the design's density and at 144 pixels per inch, where both
# draw strikes of the same raster font. (Where an outline font stands in, each system rasterises
# it in its own way.)
set -eu
wine=$1 windows=$2 linux=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Windows-1252, as the window holds its texts: "Äußere Bucht", "Südküste".
printf '%s\n' 'Anzahl Erzminen: 599' 'Anzahl Erzminen: 0' "$(printf '\304u\337ere Bucht')" \
  "$(printf 'S\374dk\374ste')" 'lastgame.gam' \
  'Kein Savegame von velmoras Wettbewerb in diesem Verzeichnis gefunden.' \
  "No savegame of velmora's competition found in this folder." >"$work/texts"
status=0
for density in 96 144; do
  "$wine" "$windows" "$density" <"$work/texts" | tr -d '\r' >"$work/windows"
  xvfb-run -a -s '-screen 0 1024x768x24' "$linux" "$density" <"$work/texts" >"$work/linux"
  lines=$(wc -l <"$work/texts")
  [ "$(wc -l <"$work/windows")" -eq $((lines + 1)) ] && [ "$(wc -l <"$work/linux")" -eq $((lines + 1)) ] ||
    { echo "FAIL at $density: not every text measured"; status=1; continue; }
  iconv -f WINDOWS-1252 -t UTF-8 "$work/texts" | paste - "$work/windows" "$work/linux" >"$work/both"
  if ! awk -F '\t' -v density="$density" -v lines="$lines" '
    function off(a, b) { return a - b > 1 || b - a > 1 }
    NR <= lines {
      split($2, windows, " "); split($3, linux, " ")
      if (off(windows[1], linux[1]) || off(windows[2], linux[2])) {
        printf "FAIL at %s: \"%s\" is %s (bold %s) pixels wide on Windows, %s (bold %s) on Linux\n",
          density, $1, windows[1], windows[2], linux[1], linux[2]
        failed = 1
      }
    }
    NR == lines + 1 && $2 != $3 {
      printf "FAIL at %s: lines are %s pixels high on Windows, %s on Linux\n", density, $2, $3
      failed = 1
    }
    END { exit failed }' "$work/both"; then
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "the window font draws as wide on Linux as on Windows"
exit "$status"
