#!/usr/bin/env bash
# Builds the web page in build-web/ with Emscripten:
#   build-web/index.html, spielautomat.js, spielautomat.wasm   for a web server
#   build-web/spielautomat.html                                one file, also from file://
# scripts/web.sh serve [PORT]  builds, then serves build-web/ on 127.0.0.1 (default port 8000).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages --no-install-recommends "${WEB_PACKAGES[@]}"
# The web preset (CMakePresets.json); the core's tests under Node only when asked for.
cmake --preset web -DSPIEL_WEB_CORE_TESTS="${SPIEL_WEB_CORE_TESTS:-OFF}" >/dev/null
cmake --build --preset web ${SPIEL_JOBS:+-j"$SPIEL_JOBS"}
if [ "${1:-}" = serve ]; then
  port=${2:-8000}
  echo "Spielautomat: http://127.0.0.1:$port/  (one file: $(pwd)/build-web/spielautomat.html)"
  cd build-web && exec python3 -m http.server --bind 127.0.0.1 "$port"
fi
