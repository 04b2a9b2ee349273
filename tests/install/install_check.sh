#!/usr/bin/env bash
# `cmake --install` of a built tree into a temporary DESTDIR: exactly the files
# of installed_files.txt under the prefix, a desktop entry and an AppStream file
# that validate, a manual page without warnings, and icons of the stated sizes
# drawn in the cabinet's colours. The list is the package preset's layout
# (program in games/, the licence in copyright alone): its tree is the one checked.
# Usage: install_check.sh BUILD_DIR WORKDIR
set -euo pipefail

build=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
root=$work/root
prefix=/usr

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  fail "cmake --install failed (log: $work/install.log)"

(cd "$root$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/files.txt"
LC_ALL=C sort "$here/installed_files.txt" >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/files.txt" >&2 || fail "the installed files differ from installed_files.txt"

share=$root$prefix/share
desktop-file-validate "$share"/applications/*.desktop || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
  fail "the AppStream file does not validate: $(cat "$work/appstream.log")"
grep -q '<release version="1.1.0"' "$share"/metainfo/*.metainfo.xml || fail "no release 1.1.0 in the AppStream file"

manual=$share/man/man6/spielautomat.6.gz
mandoc -Tlint -W all "$manual" >&2 || fail "the manual page has warnings"
mandoc -Tutf8 "$manual" >"$work/manual.bold" || fail "the manual page does not render"
# Searched in a file, not a pipe: grep -q leaves at the first match, and under
# pipefail the writer's SIGPIPE would then count as a failed search.
sed 's/.\x08//g' "$work/manual.bold" >"$work/manual.txt"
for text in 'SPIELAUTOMAT(6)' 'Spielautomat 1.1.0' 'DISPLAY' 'WAYLAND_DISPLAY' 'SDL_RENDER_DRIVER' \
  'SDL_AUDIODRIVER' 'EXIT-STATUS'; do
  grep -qF -- "$text" "$work/manual.txt" || fail "the manual page does not show '$text'"
done

# The icons: the cabinet on its cyan ground, in the page's colours only.
cyan='#00AAAA'
black='#000000'
ega='#000000 #0000AA #00AA00 #00AAAA #AA0000 #AA00AA #AA5500 #AAAAAA #555555 #5555FF #55FF55 #55FFFF #FF5555 #FF55FF #FFFF55 #FFFFFF'
for size in 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/spielautomat.png
  [[ $(identify -format '%m %w %h' "$icon") == "PNG $size $size" ]] || fail "$icon is not a ${size}x$size PNG"
  colours=$(identify -verbose "$icon" | sed -n '/^  Histogram:/,/^  [A-Z]/p' | grep -o '#[0-9A-F]\{6\}')
  for colour in $colours; do
    [[ " $ega " == *" $colour "* ]] || fail "$icon has the colour $colour, which the page cannot show"
  done
  [[ $colours == *$cyan* && $colours == *$black* ]] || fail "$icon lacks the cabinet's cyan or black"
  corner=$(identify -format '%[hex:p{0,0}]' "$icon")
  base=$(identify -format "%[hex:p{$((size / 2)),$((size - 1))}]" "$icon")
  [[ "#${corner:0:6}" == "$cyan" ]] || fail "$icon: the top left corner is $corner, not the cyan ground"
  [[ "#${base:0:6}" == "$black" ]] || fail "$icon: the middle of the lower edge is $base, not the cabinet's black base"
done

echo "install: ok"
