#!/usr/bin/env bash
# The terminal host through a slow link, measured as a player sees it: the
# game in tmux (80 x 25) with its output through `pv -L RATE` (the game runs
# under script(1) on a pty of its own, its output piped through pv into the
# pane; the pane's keys and the terminal's answers go back the other way).
# Prints, for each round, how long after the goal was entered the repayment
# hint showed, how long it showed before the window's end did, and the
# round's length to the question after it. RATE 0 measures without pv.
# Usage: measure_slow_link.sh PATH/TO/spielautomat [RATE] [ROUNDS]
set -u

program=$1
rate=${2:-8k}
rounds=${3:-2}
. "$(dirname "$0")/measure_tmux.sh"

if [[ $rate == 0 ]]; then
  inner="exec \"$program\""
else
  inner="script -qfc \"$program\" /dev/null | pv -qL $rate"
fi
env -u DISPLAY -u WAYLAND_DISPLAY "$tmux_bin" -S "$socket" -f "$work/tmux.conf" new-session -d -s game -x 80 -y 25 \
  "env -u DISPLAY -u WAYLAND_DISPLAY sh -c '$inner'"

pane() { t capture-pane -p -t game; }
wait_for() {  # a text anywhere on the pane; answers the quiz on the way
  local i screen
  for ((i = 0; i < 2000; i++)); do
    screen=$(pane)
    [[ $screen == *"$1"* ]] && return 0
    if [[ $screen == *"Wieviel DM haben Sie denn jetzt?"* && $quiz == 0 ]]; then quiz=1; t send-keys -t game 0 Enter; fi
    sleep 0.02
  done
  echo "timed out waiting for: $1" >&2
  pane >&2
  exit 1
}

quiz=0
wait_for "Welchen Schwierigkeitsgrad"
for ((r = 1; r <= rounds; r++)); do
  quiz=0
  if [[ $r == 1 ]]; then t send-keys -t game 4 0 Enter; else t send-keys -t game j Enter; fi
  w0=$(now)
  # The previous round's hint goes when the new cabinet is drawn.
  if [[ $r != 1 ]]; then
    for ((i = 0; i < 500; i++)); do [[ $(pane) != *"Falls Sie einen Kredit"* ]] && break; sleep 0.02; done
  fi
  wait_for "Falls Sie einen Kredit"
  w1=$(now)
  wait_for "Möchten Sie weitermachen?"
  w2=$(now)
  printf 'round %d (%s): hint shown %s s after the goal, for %s s; round %s s\n' "$r" "$rate" \
    "$(seconds "$w0" "$w1")" "$(seconds "$w1" "$w2")" "$(seconds "$w0" "$w2")"
done
t send-keys -t game n Enter; sleep 0.5; t send-keys -t game x  # the last screen waits for a key
