#!/usr/bin/env bash
# What the terminal host costs, measured on the real program in tmux (80 x 25):
# CPU while waiting for a key, CPU and bytes written during a spin and during
# the repayment window, and the peak resident memory. Use a build without
# sanitizers (CMAKE_BUILD_TYPE=Release) for figures worth quoting. The rounds
# are those of a fixed script (default: tests/e2e/measure-rounds.script, five
# rounds that ask nothing but the continue question), played with its clock.
# Usage: measure.sh PATH/TO/spielautomat [SCRIPT]
set -u

program=$1
here=$(cd "$(dirname "$0")" && pwd)
script=${2:-$here/../../../tests/e2e/measure-rounds.script}
. "$here/../../../tests/e2e/script_keys.sh"
script_chunks "$script"
rounds=$((${#chunks[@]} - 1))
. "$here/measure_tmux.sh"

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
written() { awk '/^wchar:/ { print $2 }' "/proc/$pid/io"; }
pane() { t capture-pane -p -t game; }
wait_row() {  # row, text at its start
  local i
  for ((i = 0; i < 1200; i++)); do
    [[ $(pane | sed -n "$1p") == "$2"* ]] && return 0
    sleep 0.05
  done
  echo "timed out waiting for row $1: $2" >&2
  pane >&2
  exit 1
}
percent() { awk -v c="$1" -v w="$2" -v hz="$hz" 'BEGIN { printf "%.1f", 100 * c / hz / w }'; }

env -u DISPLAY -u WAYLAND_DISPLAY "$tmux_bin" -S "$socket" -f "$work/tmux.conf" new-session -d -s game -x 80 -y 25 \
  "env -u DISPLAY -u WAYLAND_DISPLAY SPIEL_CLOCK=$(script_clock "$script") sh -c 'echo \$\$ >$work/pid; exec \"$program\"'"
wait_row 1 "Welchen Schwierigkeitsgrad"
pid=$(cat "$work/pid")

c0=$(cpu_ticks); w0=$(now)
sleep 10
c1=$(cpu_ticks); w1=$(now)
echo "waiting for a key: $(percent $((c1 - c0)) "$(seconds "$w0" "$w1")") % of a core"

start_round() {  # the chunk of keys that starts the next round
  c0=$(cpu_ticks); w0=$(now); b0=$(written)
  tmux_type_chunk "$1"
  # The previous round's texts go when the new cabinet is drawn.
  local i
  for ((i = 0; i < 200; i++)); do
    [[ $(pane | sed -n 3p) != "Falls Sie einen Kredit"* ]] && return 0
    sleep 0.02
  done
}

for ((r = 1; r <= rounds; r++)); do
  start_round "${chunks[r - 1]}"
  wait_row 3 "Falls Sie einen Kredit"
  c1=$(cpu_ticks); w1=$(now); b1=$(written)
  wait_row 1 "Möchten Sie weitermachen?"
  c2=$(cpu_ticks); w2=$(now); b2=$(written)
  spin=$(seconds "$w0" "$w1"); window=$(seconds "$w1" "$w2")
  printf 'round %d: spin %.2f s, %s %% of a core, %d bytes; repayment window %.2f s, %s %% of a core, %d bytes\n' \
    "$r" "$spin" "$(percent $((c1 - c0)) "$spin")" $((b1 - b0)) \
    "$window" "$(percent $((c2 - c1)) "$window")" $((b2 - b1))
done
echo "peak resident memory: $(awk '/^VmHWM:/ { print $2, $3 }' "/proc/$pid/status")"
tmux_type_chunk "${chunks[rounds]}"
