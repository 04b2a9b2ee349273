#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test:
# the core alone (no SDL2, no libchafa), the whole program with its hosts, and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev libgtest-dev libbenchmark-dev \
  tmux xvfb xdotool x11-apps imagemagick
jobs=$(nproc)

echo "== core alone (no host libraries)"
cmake -S . -B build-test-core -DSPIEL_SANITIZE=ON -DSPIEL_WINDOW=OFF -DSPIEL_TERMINAL=OFF -DSPIEL_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test-core -j"$jobs"
ctest --test-dir build-test-core --output-on-failure -j"$jobs"

echo "== whole program"
cmake -S . -B build-test -DSPIEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz targets, briefly"
  scripts/fuzz.sh brief
fi
