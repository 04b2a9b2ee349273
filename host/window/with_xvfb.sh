#!/usr/bin/env bash
# Runs a command with DISPLAY on an X server of its own (Xvfb), which is gone
# when the command ends; for the tests that need a display to talk to.
# Xvfb picks a free display number itself (-displayfd), so runs side by side
# never race for one. -noreset: an X server resets when its last client
# leaves, and a window opened during the reset finds no server, while the
# tests open and close one window after another (a loaded machine makes the
# reset long enough to hit). Exit status: the command's, or 1 when Xvfb
# cannot start.
# Usage: with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
if [ ! -s "$work/display" ]; then
  echo "with_xvfb.sh: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
fi
DISPLAY=":$(head -1 "$work/display")" "$@"
