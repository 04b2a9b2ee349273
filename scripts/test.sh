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

echo "== whole program"
cmake -S . -B build-test -DSPIEL_SANITIZE=ON -DSPIEL_WERROR=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

echo "== web page: the core's tests as WebAssembly under Node, the page in headless Chromium"
ensure_packages --no-install-recommends "${WEB_PACKAGES[@]}" chromium
command -v npm >/dev/null || ensure_packages --no-install-recommends npm
SPIEL_WEB_CORE_TESTS=ON scripts/web.sh
ctest --test-dir build-web --output-on-failure
(cd host/web/test && npm ci --no-audit --no-fund --loglevel=error &&
  SPIEL_WEB_DIR="$PWD/../../../build-web" SPIEL_REPLAY="$PWD/../../../build-test/spielautomat-replay" \
  node --test page.test.mjs)

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz targets, briefly"
  scripts/fuzz.sh brief
fi
