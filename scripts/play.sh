#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, else in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages "${GAME_PACKAGES[@]}"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then where="in a window"; else where="in this terminal"; fi
echo "Spielautomat: building build/app/spielautomat (Release) if needed, then playing $where."

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPIEL_TESTS=OFF -DSPIEL_BENCH=OFF -DSPIEL_TOOLS=OFF &&
    cmake --build build -j"$(nproc)" --target spielautomat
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
exec build/app/spielautomat
