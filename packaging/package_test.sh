#!/bin/sh
# package_test.sh BUILD SCAN: builds the Debian package of BUILD as `make package` does, but into
# a folder of its own; checks its name, fields and contents; unpacks it into a scratch root and
# runs the tarnoquell-scan it installed against SCAN, the one the build made.
set -eu
build=$1
built_scan=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package_test: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
version=$("$built_scan" --version)
version=${version##* }
deb=$work/tarnoquell_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work"; fail "no $(basename "$deb")"; }

[ "$(dpkg-deb -f "$deb" Package)" = tarnoquell ] || fail "Package is not tarnoquell"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libfltk1.3 libx11-6; do
  echo "$depends" | grep -q "\\b$library\\b" || fail "Depends lacks $library: $depends"
done
# The window's font, as the Windows program draws it under Wine.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "$recommends" | grep -q '\bfonts-wine\b' || fail "Recommends lacks fonts-wine: $recommends"

# Everything under /usr, and there every part.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' >"$work/contents"
stray=$(grep -v -e '^/usr/' -e '^/usr$' -e '^$' "$work/contents" || true)
[ -z "$stray" ] || fail "installs outside /usr: $stray"
for path in /usr/bin/tarnoquell /usr/bin/tarnoquell-scan /usr/share/man/man1/tarnoquell-scan.1.gz \
  /usr/share/man/man1/tarnoquell.1.gz /usr/share/doc/tarnoquell/copyright \
  /usr/share/doc/tarnoquell/changelog.gz \
  /usr/share/applications/tarnoquell.desktop /usr/share/icons/hicolor/scalable/apps/tarnoquell.svg; do
  grep -qx "$path" "$work/contents" || fail "$path is not in the package"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
for program in tarnoquell tarnoquell-scan; do
  file -b "$root/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
file -b "$root/usr/bin/tarnoquell-scan" | grep -q 'statically linked' ||
  fail "tarnoquell-scan is not statically linked"

scan=$root/usr/bin/tarnoquell-scan
"$scan" --help >"$work/help" || fail "the installed tarnoquell-scan --help failed"
"$built_scan" --help | cmp -s - "$work/help" || fail "the installed --help is not the built one's"
[ "$("$scan" --version)" = "tarnoquell-scan $version" ] || fail "the installed --version is wrong"

# The manual page says all that --help says, word for word in its order, and is clean roff.
zcat "$root/usr/share/man/man1/tarnoquell-scan.1.gz" >"$work/page.1"
groff -man -Tascii -ww -rHY=0 -P-cbou "$work/page.1" >"$work/page" 2>"$work/groff.log"
[ ! -s "$work/groff.log" ] || { cat "$work/groff.log"; fail "groff warns about the manual page"; }
words() { tr 'A-Z' 'a-z' <"$1" | tr -d ':' | tr -s ' \t' '\n\n' | grep -v -x -e '' -e 'usage'; }
words "$work/help" >"$work/help.words"
words "$work/page" >"$work/page.words"
awk 'NR == FNR { want[++n] = $0; next } i < n && $0 == want[i + 1] { ++i }
     END { if (i < n) { print "from \"" want[i + 1] "\" on"; exit 1 } }' \
  "$work/help.words" "$work/page.words" >"$work/missing" ||
  fail "the manual page lacks --help's words $(cat "$work/missing")"

# The window's page, written by hand, is clean roff too.
zcat "$root/usr/share/man/man1/tarnoquell.1.gz" |
  groff -man -Tascii -ww -rHY=0 >/dev/null 2>"$work/groff.log"
[ ! -s "$work/groff.log" ] || { cat "$work/groff.log"; fail "groff warns about tarnoquell.1"; }

# Debian's own check of a package finds nothing to warn about, let alone an error.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian finds fault with the package"; }

# The desktop entry starts a program the package installs and shows an icon it installs.
entry=$root/usr/share/applications/tarnoquell.desktop
desktop-file-validate "$entry" | grep -v ': hint: ' >&2 && fail "the desktop entry is invalid"
exec_=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$root/usr/bin/$exec_" ] || fail "Exec=$exec_ is no installed program"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 22 24 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "no $size-pixel icon $icon"
done
echo "package_test: $(basename "$deb"), $(wc -c <"$deb") bytes: fine"
