#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test:
# the core alone (no SDL2, no libchafa), the whole program with its hosts, and a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev libgtest-dev libbenchmark-dev \
  tmux xvfb xdotool imagemagick
jobs=$(nproc)

echo "== core alone (no host libraries)"
cmake -S . -B build-test-core -DSPIEL_SANITIZE=ON -DSPIEL_WERROR=ON -DSPIEL_WINDOW=OFF -DSPIEL_TERMINAL=OFF -DSPIEL_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test-core -j"$jobs"
# The compiler's dependency files name every header each object read; none may be a host library's.
if grep -lE '/(SDL2|chafa|glib-2\.0)/' $(find build-test-core -name '*.o.d'); then
  echo "a header of a host library is reachable from the core (files above)" >&2
  exit 1
fi
ctest --test-dir build-test-core --output-on-failure -j"$jobs"

echo "== the game alone (SDL2 and libchafa: no libpng, zlib, GoogleTest or Google Benchmark)"
cmake -S . -B build-test-game -DSPIEL_WERROR=ON -DSPIEL_TOOLS=OFF -DSPIEL_TESTS=OFF -DSPIEL_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli >/dev/null
cmake --build build-test-game -j"$jobs"
if grep -lE '/(png|zlib)\.h|/gtest/|/benchmark/' $(find build-test-game -name '*.o.d'); then
  echo "the game alone reads a header of a library only the tools, tests or benchmarks need (files above)" >&2
  exit 1
fi

echo "== whole program"
cmake -S . -B build-test -DSPIEL_SANITIZE=ON -DSPIEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz targets, briefly"
  scripts/fuzz.sh brief
fi
