#!/usr/bin/env bash
# Builds the replay tool in build/ (the tree scripts/play.sh makes) if needed,
# then plays a script with it: scripts/replay.sh SCRIPT OUTDIR.
# The tool is left at build/spielautomat-replay.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: scripts/replay.sh SCRIPT OUTDIR" >&2; exit 2; }
script=$1 out=$2
# Relative paths are the caller's, not this folder's.
[[ $script == /* ]] || script="$OLDPWD/$script"
[[ $out == /* ]] || out="$OLDPWD/$out"
. scripts/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
log=build/replay-build.log
mkdir -p build
# SPIEL_TOOLS on, the rest as the tree has it; only the tool is built.
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSPIEL_TOOLS=ON &&
       cmake --build build -j"${SPIEL_JOBS:-$(nproc)}" --target spielautomat-replay; } >"$log" 2>&1; then
  echo "The build of the replay tool failed; its log ($log):" >&2
  cat "$log" >&2
  exit 1
fi
exec build/spielautomat-replay "$script" "$out"
