#!/usr/bin/env bash
# The test command: installs the Debian packages the checks need, then runs the
# ci workflow of CMakePresets.json, which builds and tests every configuration
# in turn (the core alone, unsigned char, the game alone, the whole program,
# the release package, the web page, the fuzz targets). docs/development.md
# tells how to run one configuration or one label of checks.
# SPIEL_JOBS caps the parallel compiles and tests (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
ensure_packages --no-install-recommends "${WEB_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"
command -v npm >/dev/null || ensure_packages --no-install-recommends npm

jobs=${SPIEL_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs
exec cmake --workflow --preset ci
