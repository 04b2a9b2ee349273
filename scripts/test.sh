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

echo "== the core and the terminal's unit tests where char is unsigned (as on ARM Linux)"
cmake -S . -B build-test-unsigned -DSPIEL_WERROR=ON -DSPIEL_WINDOW=OFF -DSPIEL_TOOLS=OFF -DSPIEL_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-funsigned-char >/dev/null
cmake --build build-test-unsigned -j"$jobs" --target screen-tests game-tests terminal-tests
for t in tests/screen-tests tests/game-tests host/terminal/terminal-tests; do
  build-test-unsigned/$t --gtest_brief=1
done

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

echo "== install and Debian package (Release build)"
ensure_packages dpkg-dev desktop-file-utils appstream mandoc
cmake -S . -B build-test-package -DCMAKE_BUILD_TYPE=Release -DSPIEL_WERROR=ON -DSPIEL_TESTS=OFF -DSPIEL_BENCH=OFF >/dev/null
cmake --build build-test-package -j"$jobs"
bash tests/install/install_check.sh build-test-package build-test-package/install-check
bash tests/install/deb_check.sh build-test-package build-test-package/deb-check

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
