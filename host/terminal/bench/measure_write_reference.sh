#!/usr/bin/env bash
# The terminal host's CPU during spins against a reference that writes the
# same bytes to the same terminal: the game plays ROUNDS rounds in tmux
# (80 x 25) under script(1), which records its output with the timing of each
# chunk; the game's CPU time (from /proc/PID/schedstat, in nanoseconds) is
# summed over the spins. Then scriptreplay writes the recorded spins into a
# fresh pane with the same timing (a pause longer than 1 s cut to 1 s), and
# its CPU time is taken the same way. The game's wake-ups (timeslices of
# schedstat) over the spins are counted too.
# Usage: measure_write_reference.sh PATH/TO/spielautomat [ROUNDS]
set -u

program=$1
rounds=${2:-3}
. "$(dirname "$0")/measure_tmux.sh"

cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }
slices() { awk '{ print $3 }' "/proc/$1/schedstat"; }
pane() { t capture-pane -p -t "$1"; }
wait_for() {  # pane, text; answers the quiz on the way
  local i screen
  for ((i = 0; i < 2000; i++)); do
    screen=$(pane "$1")
    [[ $screen == *"$2"* ]] && return 0
    if [[ $screen == *"Wieviel DM haben Sie denn jetzt?"* && $quiz == 0 ]]; then quiz=1; t send-keys -t "$1" 0 Enter; fi
    sleep 0.01
  done
  echo "timed out waiting for: $2" >&2
  exit 1
}

env -u DISPLAY -u WAYLAND_DISPLAY "$tmux_bin" -S "$socket" -f "$work/tmux.conf" new-session -d -s game -x 80 -y 25 \
  "env -u DISPLAY -u WAYLAND_DISPLAY script -q -f -T $work/timing -O $work/out -c 'echo \$\$ >$work/pid; exec \"$program\"'"
quiz=0
wait_for game "Welchen Schwierigkeitsgrad"
pid=$(cat "$work/pid")
game_ns=0
game_slices=0
marks=()  # bytes of the recording where each spin begins and ends
for ((r = 1; r <= rounds; r++)); do
  quiz=0
  c0=$(cpu_ns "$pid"); s0=$(slices "$pid"); marks+=("$(stat -c %s "$work/out")")
  if [[ $r == 1 ]]; then t send-keys -t game 4 0 Enter; else t send-keys -t game j Enter; fi
  if [[ $r != 1 ]]; then
    for ((i = 0; i < 500; i++)); do [[ $(pane game) != *"Falls Sie einen Kredit"* ]] && break; sleep 0.01; done
  fi
  wait_for game "Falls Sie einen Kredit"
  c1=$(cpu_ns "$pid"); s1=$(slices "$pid"); marks+=("$(stat -c %s "$work/out")")
  game_ns=$((game_ns + c1 - c0))
  game_slices=$((game_slices + s1 - s0))
  wait_for game "Möchten Sie weitermachen?"
done
t send-keys -t game n Enter; sleep 0.5; t send-keys -t game x  # the last screen waits for a key
sleep 1

# The spins' chunks of the recording, with their timing, as a recording of their own.
awk -v marks="${marks[*]}" 'BEGIN { n = split(marks, m, " ") }
  { before = total; total += $2
    for (k = 1; k <= n; k += 2) if (before >= m[k] && total <= m[k + 1] + 0) { print; next } }' \
  "$work/timing" >"$work/spins.timing"
: >"$work/spins.out"
awk -v marks="${marks[*]}" 'BEGIN { n = split(marks, m, " ") }
  { before = total; total += $2
    for (k = 1; k <= n; k += 2) if (before >= m[k] && total <= m[k + 1] + 0) { print before, $2; next } }' \
  "$work/timing" | while read -r offset length; do
  tail -c +"$((offset + 1))" "$work/out" | head -c "$length" >>"$work/spins.out"
done
# scriptreplay skips the typescript's first line (script's header); give it one.
{ echo; cat "$work/spins.out"; } >"$work/spins.typescript"
spin_bytes=$(stat -c %s "$work/spins.out")

t new-session -d -s reference -x 80 -y 25 \
  "sh -c 'echo \$\$ >$work/rpid; sleep 0.5; exec scriptreplay -m 1 -t $work/spins.timing $work/spins.typescript; sleep 1'"
sleep 0.3
rpid=$(cat "$work/rpid")
r0=$(cpu_ns "$rpid")
for ((i = 0; i < 2400 && $(kill -0 "$rpid" 2>/dev/null; echo $?) == 0; i++)); do
  r1=$(cpu_ns "$rpid" 2>/dev/null || echo "$r1")
  sleep 0.05
done
echo "game over $rounds spins: $((game_ns / 1000000)) ms of CPU, $spin_bytes bytes, $game_slices wake-ups"
echo "scriptreplay writing the same bytes with the same timing: $(((r1 - r0) / 1000000)) ms of CPU"
awk -v g="$game_ns" -v r="$((r1 - r0))" 'BEGIN { printf "ratio: %.1f\n", g / r }'
