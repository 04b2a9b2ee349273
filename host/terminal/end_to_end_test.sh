#!/usr/bin/env bash
# The real program in a terminal: tmux with no display, a plain shell in its
# pane. One game is played to the continue question and ended with "n"; a
# second run is killed with SIGTERM while it waits. Both times the shell's
# screen and the terminal's modes must come back as they were.
# Usage: end_to_end_test.sh PATH/TO/spielautomat WORKDIR
set -u

program=$1
work=$2
tmux_bin=${SPIEL_TMUX:-tmux}
rm -rf "$work"
mkdir -p "$work"
export LC_ALL=C.UTF-8

socket="$work/tmux.sock"
t() { "$tmux_bin" -S "$socket" "$@"; }
printf 'set -g status off\nset -g default-terminal tmux-256color\nset -g history-limit 0\n' >"$work/tmux.conf"

cleanup() { t kill-server >/dev/null 2>&1; }
trap cleanup EXIT

pane() { t capture-pane -p -t game; }
fail() {
  echo "FAIL: $*" >&2
  echo "--- pane:" >&2
  pane >&2
  exit 1
}

# Waits up to $2 seconds for the pane to match the extended regex $1.
wait_for() {
  local pattern=$1 seconds=$2 i
  for ((i = 0; i < seconds * 5; i++)); do
    pane | grep -Eq -- "$pattern" && return 0
    sleep 0.2
  done
  return 1
}

# Waits up to 10 seconds for the shell to have written file $1.
wait_file() {
  local i
  for ((i = 0; i < 50; i++)); do
    [[ -s $1 ]] && return 0
    sleep 0.2
  done
  return 1
}

# Types a command into the pane's shell.
type_line() { t send-keys -t game -l -- "$1" && t send-keys -t game Enter; }

env -u DISPLAY -u WAYLAND_DISPLAY "$tmux_bin" -S "$socket" -f "$work/tmux.conf" \
  new-session -d -s game -x 80 -y 25 "env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM PS1='$ ' /bin/sh" ||
  fail "tmux did not start"

type_line "stty -a >'$work/modes-before'; clear; echo SHELL-SCREEN-MARKER"
wait_for '^SHELL-SCREEN-MARKER' 10 || fail "the shell did not answer"
wait_file "$work/modes-before" || fail "stty did not run"

# --- A whole game: the goal, one round, "n" at the continue question.
type_line "'$program'; echo \"exit status \$?\""
wait_for 'Welchen Schwierigkeitsgrad m.chten Sie \(40 DM , 70 DM oder 100 DM\)\?' 30 ||
  fail "no goal question"
pane | grep -q SHELL-SCREEN-MARKER && fail "the game is not on the alternate screen"
t send-keys -t game 4 0 Enter

answered=""
for ((i = 0; i < 600; i++)); do
  screen=$(pane)
  first_row=$(printf '%s\n' "$screen" | sed -n 1p)
  [[ $first_row == "Möchten Sie weitermachen?"* ]] && break
  # The round may ask more on the way: the attention quiz, or credit after a loss.
  if [[ $screen == *"Wieviel DM haben Sie denn jetzt?"* && $answered != *quiz* ]]; then
    answered+=" quiz"
    t send-keys -t game 0 Enter
  elif [[ $screen == *"Kredit aufnehmen (j/n)?"* && $answered != *credit* ]]; then
    answered+=" credit"
    t send-keys -t game j Enter
  elif [[ $screen == *"Wieviel möchten Sie sich leihen?"* && $answered != *loan* ]]; then
    answered+=" loan"
    t send-keys -t game 1 0 Enter
  fi
  sleep 0.2
done
[[ $first_row == "Möchten Sie weitermachen?"* ]] || fail "no continue question on row 1"

screen=$(pane)
balance=$(printf '%s\n' "$screen" | sed -n 2p)
[[ $balance =~ ^Sie\ haben\ [\ -][0-9]+\ \ DM\.$ ]] || fail "row 2 is not the balance line: '$balance'"

# The reel window's top and bottom edges (rows 8 and 13) cut through cells:
# runs of block and sextant characters.
blocks='[\x{2580}-\x{259F}\x{1FB00}-\x{1FB3B}]{25,}'
edges=$(printf '%s\n' "$screen" | sed -n '8p;13p' | grep -cP "$blocks")
[[ $edges -ge 1 ]] || fail "no block characters at the reel window's edges"
# The cabinet's right side runs down the screen as a half block.
sides=$(printf '%s\n' "$screen" | sed -n '15,25p' | grep -cP '\x{258C}\s*$')
[[ $sides -ge 5 ]] || fail "the cabinet's right side is missing"

t send-keys -t game n Enter
wait_for '^exit status [0-9]+' 30 || fail "the game did not end"
pane | grep -q '^exit status 0$' || fail "exit status was not 0"
pane | grep -q '^SHELL-SCREEN-MARKER' || fail "the shell's screen did not come back"
type_line "stty -a >'$work/modes-after-game'"
wait_file "$work/modes-after-game" || fail "stty did not run"
cmp -s "$work/modes-before" "$work/modes-after-game" ||
  fail "terminal modes changed: $(diff "$work/modes-before" "$work/modes-after-game")"

# --- Killed with SIGTERM while waiting for the goal.
type_line "clear; echo SHELL-SCREEN-MARKER; sh -c 'echo \$\$ >\"$work/pid\"; exec \"$program\"'; echo \"exit status \$?\""
wait_for 'Welchen Schwierigkeitsgrad' 30 || fail "no goal question in the second run"
kill -TERM "$(cat "$work/pid")"
wait_for '^exit status [0-9]+' 10 || fail "SIGTERM did not end the game"
pane | grep -q '^exit status 143$' || fail "the game did not die of SIGTERM"
pane | grep -q '^SHELL-SCREEN-MARKER' || fail "the shell's screen did not come back after SIGTERM"
type_line "stty -a >'$work/modes-after-kill'"
wait_file "$work/modes-after-kill" || fail "stty did not run"
cmp -s "$work/modes-before" "$work/modes-after-kill" ||
  fail "terminal modes not restored after SIGTERM: $(diff "$work/modes-before" "$work/modes-after-kill")"

echo "terminal end-to-end: ok"
