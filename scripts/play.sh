#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display answers, else in this terminal.
# Arguments go to the game (scripts/play.sh --terminal, --help, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages "${GAME_PACKAGES[@]}"

# Whether a display answers, as the game will find out: a set DISPLAY whose
# server is gone, or an empty one, leaves the game in the terminal.
display_answers() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    local socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket="${XDG_RUNTIME_DIR:-/nonexistent}/$socket"
    [ -S "$socket" ] && return 0
  fi
  [ -n "${DISPLAY:-}" ] || return 1
  if command -v xset >/dev/null; then timeout 5 xset q >/dev/null 2>&1; return; fi
  if command -v xdpyinfo >/dev/null; then timeout 5 xdpyinfo >/dev/null 2>&1; return; fi
  # Without the X utilities: the socket of a display on this machine.
  [[ $DISPLAY =~ ^(unix)?:([0-9]+) ]] && [ -S "/tmp/.X11-unix/X${BASH_REMATCH[2]}" ]
}
if [ $# -gt 0 ]; then
  what="running build/app/spielautomat $*"
elif display_answers; then
  what="playing in a window"
else
  what="playing in this terminal"
fi
echo "Spielautomat: building build/app/spielautomat (Release) if needed, then $what."

# SPIEL_JOBS: how many compilers run at once (default: one a core).
build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPIEL_TESTS=OFF -DSPIEL_BENCH=OFF -DSPIEL_TOOLS=OFF &&
    cmake --build build -j"${SPIEL_JOBS:-$(nproc)}" --target spielautomat
}

# What the configuration ("-- ...") and the build ("[ NN%] ...") are doing: in a
# terminal on one line that keeps being overwritten, elsewhere line by line.
progress() {
  local line width
  width=$(tput cols 2>/dev/null || echo 80)
  while IFS= read -r line; do
    [[ $line =~ ^(\[\ *[0-9]+%\]|--\ ) ]] || continue
    if [ -t 1 ]; then printf '\r\033[K%s' "${line:0:width-1}"; else printf '%s\n' "$line"; fi
  done
  if [ -t 1 ]; then printf '\r\033[K'; fi
}

mkdir -p build
log=build/play-build.log
if ! build 2>&1 | tee "$log" | progress; then
  echo "The build failed; its log ($log):" >&2
  cat "$log" >&2
  exit 1
fi
exec build/app/spielautomat "$@"
