#!/usr/bin/env bash
# Builds the web page in build-web/ with Emscripten:
#   build-web/index.html, spielautomat.js, spielautomat.wasm   for a web server
#   build-web/spielautomat.html                                one file, also from file://
# scripts/web.sh serve [PORT]  builds, then serves build-web/ on 127.0.0.1 (default port 8000).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages --no-install-recommends "${WEB_PACKAGES[@]}"
# Debian's Emscripten finds its JavaScript parser among Node's system modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSPIEL_WERROR=ON -DSPIEL_TOOLS=OFF \
  -DSPIEL_TESTS=OFF -DSPIEL_BENCH=OFF -DSPIEL_WINDOW=OFF -DSPIEL_TERMINAL=OFF \
  -DSPIEL_WEB_CORE_TESTS="${SPIEL_WEB_CORE_TESTS:-OFF}" 2> >(grep -v '^configure: ' >&2) >/dev/null
cmake --build build-web -j"${SPIEL_JOBS:-$(nproc)}"
if [ "${1:-}" = serve ]; then
  port=${2:-8000}
  echo "Spielautomat: http://127.0.0.1:$port/  (one file: $(pwd)/build-web/spielautomat.html)"
  cd build-web && exec python3 -m http.server --bind 127.0.0.1 "$port"
fi
