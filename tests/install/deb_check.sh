#!/usr/bin/env bash
# The Debian package of a built tree: made by CPack, holding exactly the files
# of installed_files.txt under /usr, depending on SDL2 and libchafa; its
# program, unpacked into a temporary folder and started under tmux with no
# display, plays one round in the terminal and ends with "n", exit status 0.
# Usage: deb_check.sh BUILD_DIR WORKDIR
set -euo pipefail

build=$(cd "$1" && pwd)
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
export LC_ALL=C.UTF-8

socket=package-deb-$$
t() { tmux -L "$socket" "$@"; }
cleanup() { t kill-server >/dev/null 2>&1 || true; }
trap cleanup EXIT

pane() { t capture-pane -p -t game 2>/dev/null || true; }
fail() {
  echo "FAIL: $*" >&2
  if t has-session -t game 2>/dev/null; then
    echo "--- pane:" >&2
    pane >&2
  fi
  exit 1
}

# --- The package and what it holds.
rm -f "$build"/spielautomat_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || fail "cpack failed (log: $work/cpack.log)"
deb=$build/spielautomat_1.0.0_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb") in $build"

dpkg-deb -c "$deb" | awk '{print $NF}' | grep -v '/$' | sed 's|^\./usr/||' | LC_ALL=C sort >"$work/files.txt"
LC_ALL=C sort "$here/installed_files.txt" >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/files.txt" >&2 || fail "the package's files differ from installed_files.txt"

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
[[ $depends == *libsdl2-* ]] || fail "Depends names no libSDL2: $depends"
[[ $depends == *libchafa* ]] || fail "Depends names no libchafa: $depends"
[[ $(field Package) == spielautomat && $(field Version) == 1.0.0 && $(field Section) == games ]] ||
  fail "package, version or section wrong: $(field Package) $(field Version) $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no maintainer line"
[[ $(field Description) == *"pairs pay points"* ]] || fail "the description is cut: $(field Description)"

# --- The unpacked program, in a terminal with no display.
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/spielautomat
[[ -x $program ]] || fail "no program in the package"

env -u DISPLAY -u WAYLAND_DISPLAY tmux -L "$socket" -f /dev/null new-session -d -s game -x 80 -y 25 \
  "env -u DISPLAY -u WAYLAND_DISPLAY '$program'; echo \$? >'$work/status'; sleep 60" || fail "tmux did not start"

# Waits up to $2 seconds for the pane to match the extended regex $1.
wait_for() {
  local i
  for ((i = 0; i < $2 * 5; i++)); do
    pane | grep -Eq -- "$1" && return 0
    sleep 0.2
  done
  return 1
}

wait_for 'Welchen Schwierigkeitsgrad m.chten Sie \(40 DM , 70 DM oder 100 DM\)\?' 30 || fail "no goal question"
t send-keys -t game 4 0 Enter

# The round may ask more on the way: the attention quiz, or credit after a loss.
answered=""
for ((i = 0; i < 300; i++)); do
  screen=$(pane)
  [[ $(printf '%s\n' "$screen" | sed -n 1p) == "Möchten Sie weitermachen?"* ]] && break
  if [[ $screen == *"Wieviel DM haben Sie denn jetzt?"* && $answered != *quiz* ]]; then
    answered+=" quiz"
    t send-keys -t game 0 Enter
  elif [[ $screen == *"Kredit aufnehmen (j/n)?"* && $answered != *credit* ]]; then
    answered+=" credit"
    t send-keys -t game j Enter
  elif [[ $screen == *"Wieviel möchten Sie sich leihen?"* && $answered != *loan* ]]; then
    answered+=" loan"
    t send-keys -t game 1 0 Enter
  fi
  sleep 0.2
done
[[ $(pane | sed -n 1p) == "Möchten Sie weitermachen?"* ]] || fail "no continue question after one round"
t send-keys -t game n Enter

for ((i = 0; i < 50; i++)); do
  [[ -s $work/status ]] && break
  sleep 0.2
done
[[ -s $work/status ]] || fail "the program did not end after n"
[[ $(cat "$work/status") == 0 ]] || fail "exit status $(cat "$work/status"), expected 0"

echo "package: ok ($(basename "$deb"))"
