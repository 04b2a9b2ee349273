#!/usr/bin/env bash
# Builds the game and plays it: in a window when there is a display, else in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages "${GAME_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPIEL_TESTS=OFF -DSPIEL_BENCH=OFF -DSPIEL_TOOLS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target spielautomat >/dev/null
exec build/app/spielautomat
