#!/bin/bash
# Figures of the window host under Xvfb, for one renderer at a time:
# CPU while waiting at the goal question, peak memory against a bare SDL2
# window of the same size and renderer, time to the first prompt, the rhythm
# of the presents and the CPU during a spin and the repayment window, and the
# reference windows those CPU figures compare with.
#   window_bench.sh BUILD_DIR [default|RENDERER ...]
# "default" (the default) runs as the play command does, with the renderer the
# game chooses itself; another name is given to SDL_RENDER_DRIVER (software,
# opengl, opengles2).
# Build BUILD_DIR without sanitizers (e.g. -DCMAKE_BUILD_TYPE=Release).
set -u
build=$1
shift
renderers=("$@")
[ ${#renderers[@]} -eq 0 ] && renderers=(default)
game=$build/app/spielautomat
probe=$build/host/window/window-pacing-probe
bare=$build/host/window/window-bare
reference=$build/host/window/window-reference
check=$build/host/window/window-shot-check
closer=$build/host/window/window-close-request
replay=$build/spielautomat-replay

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

printf 'keys 40\\r\n' >"$work/goal.script"
"$replay" "$work/goal.script" "$work/ref" >/dev/null 2>&1

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kb() { awk '/^VmHWM/ {print $2}' "/proc/$1/status"; }
window_of() { timeout 10 xdotool search --sync --onlyvisible --pid "$1" --name "$2" | head -1; }

for renderer in "${renderers[@]}"; do
  if [ "$renderer" = default ]; then
    unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
  else
    export SDL_RENDER_DRIVER=$renderer
  fi
  echo "== renderer: $renderer"

  "$game" >/dev/null 2>&1 &
  gpid=$!
  pids+=($gpid)
  win=$(window_of $gpid '^Spielautomat$')
  for _ in $(seq 100); do
    import -window "$win" "$work/shot.png" 2>/dev/null &&
      "$check" cells "$work/shot.png" "$work/ref/wait-0001.png" 1 1 68 2>/dev/null && break
    sleep 0.1
  done
  sleep 1
  c0=$(cpu_ticks $gpid)
  sleep 10
  c1=$(cpu_ticks $gpid)
  awk -v d=$((c1 - c0)) -v t="$ticks" 'BEGIN {printf "CPU while waiting 10 s at the goal question: %.2f %% of a core (%d ticks)\n", d * 100 / (10 * t), d}'
  game_peak=$(peak_kb $gpid)
  "$closer" "$win"
  wait $gpid

  "$bare" 1280 960 >"$work/bare.out" 2>/dev/null &
  bpid=$!
  pids+=($bpid)
  bwin=$(window_of $bpid '^bare$')
  sleep 2
  bare_peak=$(peak_kb $bpid)
  "$closer" "$bwin"
  wait $bpid
  cat "$work/bare.out"
  awk -v g="$game_peak" -v b="$bare_peak" 'BEGIN {printf "peak RSS: game %.1f MB, bare window %.1f MB, difference %.1f MB\n", g / 1024, b / 1024, (g - b) / 1024}'

  "$probe"
  # The references of the spin and the repayment window: a window of the same
  # renderer and size presenting the page at 60 Hz for as long as the
  # repayment window lasts, every frame (as before, and as now) or only when
  # the page changed (the floor).
  for mode in argb every changed; do "$reference" $mode 4.2; done
done
