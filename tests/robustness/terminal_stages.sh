#!/usr/bin/env bash
# Resizes, job control and signals at every stage of a round, on the real
# program in a terminal (tmux, no display). For each stage (the goal question,
# the spin, the repayment window, the continue question) and each action it
# starts a fresh game with the clock of tests/e2e/plain-round.script (a round
# that asks nothing but the goal and the continue question), brings it to the
# stage with the script's keys, acts, and then plays the round out. Two more
# cases start the game in a terminal too small (70 x 20, then made 80 x 25)
# and in one of 80 x 24 (stage "start", actions 70x20, 80x24).
# It prints one table row a case: what the player saw and how it ended, and
# whether the shell's screen and the terminal's modes came back.
# Usage: terminal_stages.sh PATH/TO/spielautomat PATH/TO/spielautomat-replay WORKDIR [STAGE [ACTION]]
set -u

program=$1
replay=$2
work=$3
only_stage=${4:-}
only_action=${5:-}
stages=(goal spin repay continue)
actions=(resize ctrl-z tstp ctrl-c sigint sigterm sighup)
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/script_keys.sh"
script=$here/../e2e/plain-round.script
mkdir -p "$work"
printf 'set -g status off\nset -g default-terminal tmux-256color\nset -g history-limit 0\n' >"$work/tmux.conf"
# The replay's goal and continue questions: the stages "goal" and "continue" are reached when the pane shows them.
rm -rf "$work/ref"
"$replay" "$script" "$work/ref" >/dev/null 2>&1 || { echo "the replay of $script did not end its game" >&2; exit 1; }
transcript_rows "$work/ref/transcript.jsonl" 1 | sed 's/ *$//' >"$work/goal-rows"
transcript_rows "$work/ref/transcript.jsonl" 2 | sed 's/ *$//' >"$work/continue-rows"
script_chunks "$script"
goal_keys=${chunks[0]} continue_keys=${chunks[1]}

t() { tmux -S "$work/sock" "$@"; }
pane() { t capture-pane -p -t game 2>/dev/null; }
row() { pane | sed -n "${1}p"; }
# Waits up to $2 seconds for the pane to match the extended regex $1.
wait_for() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    pane | grep -Eq -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
type_line() { t send-keys -t game -l -- "$1" && t send-keys -t game Enter; }
game_pid() { pgrep -P "$(t display -p -t game '#{pane_pid}')" -x spielautomat | head -1; }

# Answers whatever the game asks after the action (each question once), with
# the script's keys for the goal and the continue question; leaves in
# $work/answered what it answered.
play_out() {
  local i
  answered=""
  for ((i = 0; i < 600; i++)); do
    screen=$(pane)
    echo "$answered" >"$work/answered"
    [[ $screen =~ exit\ status\ [0-9]+ ]] && return 0
    if [[ $(row 1) == "Möchten Sie weitermachen?"* && $answered != *continue* ]]; then
      answered+=" continue"; tmux_type_chunk "$continue_keys"
    elif [[ $(row 1) == "Möchten Sie weitermachen? n"* && $answered == *continue* && $answered != *held* ]]; then
      # The last screen stays until a key.
      answered+=" held"; sleep 0.5; t send-keys -t game x
    elif [[ $screen == *"Schwierigkeitsgrad"* && $answered != *goal* && $screen != *"Beliebige Taste"* ]]; then
      answered+=" goal"; tmux_type_chunk "$goal_keys"
    elif [[ $screen == *"Beliebige Taste zum Fortsetzen"* && $answered != *anykey* ]]; then
      answered+=" anykey"; t send-keys -t game x
    fi
    sleep 0.2
  done
  return 1
}

# Brings a new game to the stage with the script's keys.
reach() {
  wait_for_rows "$work/goal-rows" text 30 || return 1
  case $1 in
    goal) return 0 ;;
    spin) tmux_type_chunk "$goal_keys"; sleep 1; return 0 ;;
    continue) tmux_type_chunk "$goal_keys"; wait_for_rows "$work/continue-rows" picture 30; return ;;
  esac
  tmux_type_chunk "$goal_keys"
  local i
  for ((i = 0; i < 300; i++)); do
    [[ $(row 3) == "Falls Sie einen Kredit"* ]] && return 0
    sleep 0.1
  done
  return 1
}

# Acts; prints what the player sees right after.
act() {
  local pid
  pid=$(game_pid)
  case $1 in
    resize)
      local small=no
      t resize-window -t game -x 60 -y 20; sleep 1
      pane | grep -q 'Das Terminal ist zu klein' && small=yes
      t resize-window -t game -x 132 -y 43; sleep 1
      t resize-window -t game -x 80 -y 25; sleep 1
      echo "too-small line at 60x20: $small; redrawn at 80x25: $(row 1 | cut -c1-40)"
      ;;
    ctrl-z | tstp)
      if [[ $1 == ctrl-z ]]; then t send-keys -t game C-z; else kill -TSTP "$pid"; fi
      sleep 1
      local shell_seen=no
      pane | grep -q '^SHELL-SCREEN-MARKER' && shell_seen=yes
      # The shell printed the stopped job's status (148); fg prints the real one at the end.
      type_line 'fg; echo "exit status $?"'; sleep 1.5
      echo "stopped, shell screen shown: $shell_seen; after fg: $(row 1 | cut -c1-40)"
      ;;
    ctrl-c)
      t send-keys -t game C-c; sleep 1.5
      if pane | grep -q 'Beliebige Taste zum Fortsetzen'; then echo "*Unterbrochen*, a key ends"; else echo "no interrupt yet"; fi
      ;;
    sigint) kill -INT "$pid" ;;
    sigterm) kill -TERM "$pid" ;;
    sighup) kill -HUP "$pid" ;;
  esac
}

# A fresh shell in a terminal of $1 x $2 that has just started the game.
start_game() {
  t kill-server >/dev/null 2>&1
  rm -f "$work/sock" "$work/modes-before" "$work/modes-after"
  env -u DISPLAY -u WAYLAND_DISPLAY tmux -S "$work/sock" -f "$work/tmux.conf" new-session -d -s game -x "$1" -y "$2" \
    "env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM PS1='$ ' /bin/sh -i"
  sleep 0.5
  type_line "stty -a >'$work/modes-before'; clear; echo SHELL-SCREEN-MARKER"
  wait_for '^SHELL-SCREEN-MARKER' 10
  type_line "SPIEL_CLOCK=$(script_clock "$script") '$program'; echo \"exit status \$?\""
}

# Prints the table row of a case that has ended ($1 stage, $2 action, $3 what was seen).
report() {
  local status modes shell
  status=$(pane | grep -oE 'exit status [0-9]+' | tail -1)
  shell=no; pane | grep -q '^SHELL-SCREEN-MARKER' && shell=yes
  type_line "stty -a >'$work/modes-after'"
  sleep 1
  # The size is the terminal's, not a mode: a case may end in another size.
  modes=no
  cmp -s <(sed 's/rows [0-9]*; columns [0-9]*;//' "$work/modes-before") \
    <(sed 's/rows [0-9]*; columns [0-9]*;//' "$work/modes-after") && modes=yes
  printf '| %s | %s | %s | %s | shell screen back: %s, modes restored: %s |\n' \
    "$1" "$2" "${3:--}" "${status:-no exit}" "$shell" "$modes"
}

run_case() {
  local stage=$1 action=$2 seen
  start_game 80 25
  if ! reach "$stage"; then
    printf '| %s | %s | stage not reached |\n' "$stage" "$action"
    return
  fi
  seen=$(act "$action")
  : >"$work/answered"
  case $action in
    sig*)
      # An interactive shell drops the rest of the command line after a SIGINT; ask it for the status.
      if ! wait_for 'exit status [0-9]+' 5; then
        type_line 'echo "exit status $?"'
        wait_for 'exit status [0-9]+' 5
      fi
      ;;
    *) play_out ;;
  esac
  [[ -s $work/answered ]] && seen+="; then answered:$(cat "$work/answered")"
  report "$stage" "$action" "$seen"
}

# The game started in a terminal of $1 x $2: what shows within 2 s, then the
# terminal made 80 x 25 if it was too small, and the game played out.
run_start_case() {
  local seen
  start_game "$1" "$2"
  sleep 2
  seen="within 2 s: $(row 1 | cut -c1-60)"
  if [[ $1 -lt 80 || $2 -lt 24 ]]; then
    t resize-window -t game -x 80 -y 25; sleep 1
    seen+="; at 80x25: $(row 1 | cut -c1-40)"
  fi
  : >"$work/answered"
  play_out
  [[ -s $work/answered ]] && seen+="; then answered:$(cat "$work/answered")"
  report start "$1x$2" "$seen"
}

echo "| stage | action | seen | end | terminal |"
echo "|---|---|---|---|---|"
if [[ -z $only_stage || $only_stage == start ]]; then
  for size in 70x20 80x24; do
    [[ -n $only_action && $only_action != "$size" ]] && continue
    run_start_case "${size%x*}" "${size#*x}"
  done
fi
for stage in "${stages[@]}"; do
  [[ -n $only_stage && $stage != "$only_stage" ]] && continue
  for action in "${actions[@]}"; do
    [[ -n $only_action && $action != "$only_action" ]] && continue
    run_case "$stage" "$action"
  done
done
t kill-server >/dev/null 2>&1
