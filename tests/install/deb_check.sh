#!/usr/bin/env bash
# The Debian package of a built tree: made by CPack, holding exactly the files
# of installed_files.txt under /usr, depending on SDL2 (for the window module)
# and libchafa, its program hardened as Debian's are. The program is left
# unpacked in WORKDIR/root for the terminal's end-to-end tests (CMakeLists.txt
# here), which play it under tmux with no display.
# Usage: deb_check.sh BUILD_DIR WORKDIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
export LC_ALL=C.UTF-8

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- The package and what it holds.
rm -f "$build"/spielautomat_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || fail "cpack failed (log: $work/cpack.log)"
deb=$build/spielautomat_1.1.0_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb") in $build"

dpkg-deb -c "$deb" | awk '{print $NF}' | grep -v '/$' | sed 's|^\./usr/||' | LC_ALL=C sort >"$work/files.txt"
LC_ALL=C sort "$here/installed_files.txt" >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/files.txt" >&2 || fail "the package's files differ from installed_files.txt"

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
[[ $depends == *libsdl2-* ]] || fail "Depends names no libSDL2: $depends"
[[ $depends == *libchafa* ]] || fail "Depends names no libchafa: $depends"
[[ $(field Package) == spielautomat && $(field Version) == 1.1.0 && $(field Section) == games ]] ||
  fail "package, version or section wrong: $(field Package) $(field Version) $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no maintainer line"
[[ $(field Description) == *"pairs pay points"* ]] || fail "the description is cut: $(field Description)"

# --- The unpacked program, in a terminal with no display.
dpkg-deb -x "$deb" "$work/root"

# Every relative link of the README it ships reaches a file it ships.
doc=$work/root/usr/share/doc/spielautomat
links=$(grep -oE '\]\([^)#:]+(#[^)]*)?\)' "$doc/README.md" | sed -E 's/^\]\(//; s/\)$//; s/#.*$//' | sort -u)
[ -n "$links" ] || fail "the packaged README has no relative link to check"
for link in $links; do
  [ -f "$doc/$link" ] || fail "the packaged README links $link, which the package does not ship"
done
program=$work/root/usr/games/spielautomat
[[ -x $program ]] || fail "no program in the package"
# SDL2 comes with the window module only, loaded when a display answers.
module=$work/root/usr/lib/games/spielautomat/spielautomat-window.so
ldd "$program" | grep -q libSDL2 && fail "the program itself links SDL2"
ldd "$module" | grep -q 'libSDL2.*=> /' || fail "the window module does not find SDL2"

# Debian's hardening, as readelf sees it: relocations bound at start, a
# position-independent program, fortified calls (__*_chk, not the stack
# protector's __stack_chk_fail), and no compiler notes left by the strip.
readelf -W -d "$program" >"$work/dynamic.txt"
grep -qE '\(FLAGS\) +BIND_NOW' "$work/dynamic.txt" || fail "the program is not linked with -z now (no BIND_NOW)"
grep -qE '\(FLAGS_1\) +Flags:.* PIE' "$work/dynamic.txt" || fail "the program is not position-independent"
grep -q 'GNU_RELRO' <(readelf -W -l "$program") || fail "the program has no read-only relocations (-z relro)"
readelf -W --dyn-syms "$program" >"$work/symbols.txt"
grep -qE ' __[a-z0-9_]+_chk(@| |$)' "$work/symbols.txt" || fail "the program calls no fortified function (__*_chk)"
readelf -W -S "$program" >"$work/sections.txt"
grep -qE ' \.(comment|note) ' "$work/sections.txt" && fail "the program keeps the section .comment or .note"

echo "package: ok ($(basename "$deb"))"
