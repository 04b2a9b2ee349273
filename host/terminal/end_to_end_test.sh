#!/usr/bin/env bash
# The real program in a terminal: tmux with no display, a plain shell in its
# pane. One game is played to the continue question and ended with "n", one
# to the congratulation, one to jail, each last screen held until a key; a
# last run is killed with SIGTERM while it waits. Each time the shell's screen and the terminal's modes must come
# back as they were, with the text of the game's last screen above the
# prompt (none after SIGTERM).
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

# The game has ended ($1 says after what): with exit status $2 within $3 seconds,
# the shell's own screen back, and the terminal's modes as before the game (read into $4).
expect_shell_back() {
  wait_for '^exit status [0-9]+' "$3" || fail "$1: the game did not end"
  pane | grep -q "^exit status $2\$" || fail "$1: exit status was not $2"
  pane | grep -q '^SHELL-SCREEN-MARKER' || fail "$1: the shell's screen did not come back"
  type_line "stty -a >'$4'"
  wait_file "$4" || fail "$1: stty did not run"
  # The size is the test's own doing (one game plays at 80x30).
  local modes
  modes=$(diff <(sed 's/ rows [0-9]*;//' "$work/modes-before") <(sed 's/ rows [0-9]*;//' "$4")) ||
    fail "$1: terminal modes changed: $modes"
}

env -u DISPLAY -u WAYLAND_DISPLAY "$tmux_bin" -S "$socket" -f "$work/tmux.conf" \
  new-session -d -s game -x 80 -y 25 "env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM PS1='$ ' /bin/sh" ||
  fail "tmux did not start"

type_line "stty -a >'$work/modes-before'; clear; echo SHELL-SCREEN-MARKER"
wait_for '^SHELL-SCREEN-MARKER' 10 || fail "the shell did not answer"
wait_file "$work/modes-before" || fail "stty did not run"

hint="Spielautomat - Spielende: eine Taste beendet"
# The game's last screen (after $1) stays, matching $2, until a key: a while
# later it is still there, the hint in the terminal's title ($3 title) or on
# the row below the game ($3 row); a key then ends the program.
expect_held() {
  wait_for "$2" 30 || fail "$1: the last screen did not show"
  sleep 2
  pane | grep -q '^exit status' && fail "$1: the game ended without a key"
  pane | grep -Eq -- "$2" || fail "$1: the last screen did not stay"
  local title
  title=$(t display-message -p -t game '#{pane_title}')
  if [ "$3" = title ]; then
    [ "$title" = "$hint" ] || fail "$1: the title is '$title', not the hint"
  else
    [ "$(pane | sed -n 26p)" = "$hint" ] || fail "$1: row 26 is not the hint"
    [ "$title" != "$hint" ] || fail "$1: the hint is in the title although row 26 has room"
  fi
  t send-keys -t game x
}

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
# The cabinet's right side runs down the screen as a half block (either half, the colours swapped).
sides=$(printf '%s\n' "$screen" | sed -n '15,25p' | grep -cP '[\x{258C}\x{2590}]\s*$')
[[ $sides -ge 5 ]] || fail "the cabinet's right side is missing"

t send-keys -t game n Enter
expect_held "after the answer n" '^Möchten Sie weitermachen\? n' title
expect_shell_back "after the answer n" 0 30 "$work/modes-after-game"

# The shell's screen holds the lines of file $2 (extended regexes), in this
# order and together, just above the exit status line ($1 says after what).
expect_last_screen() {
  local text expected got i=0
  text=$(pane | sed -n '/^SHELL-SCREEN-MARKER/,/^exit status/p' | sed '1d;$d')
  mapfile -t expected <"$2"
  mapfile -t got < <(printf '%s\n' "$text" | tail -n "${#expected[@]}")
  for ((i = 0; i < ${#expected[@]}; i++)); do
    [[ ${got[i]-} =~ ^${expected[i]}$ ]] ||
      fail "$1: the last screen's text is not above the shell's prompt: '${got[i]-}' against '${expected[i]}'"
  done
  printf '%s\n' "$text" | grep -qP '[\x{2580}-\x{259F}\x{1FB00}-\x{1FB3B}]' && fail "$1: picture cells left on the shell's screen"
  return 0
}

# --- The goal 0 is reached after the first round: the congratulation, in a
# terminal with a row to spare below the game.
t resize-window -t game -x 80 -y 30
type_line "clear; echo SHELL-SCREEN-MARKER; '$program'; echo \"exit status \$?\""
wait_for 'Welchen Schwierigkeitsgrad' 30 || fail "no goal question for the win"
t send-keys -t game 0 Enter
for ((i = 0; i < 150; i++)); do
  screen=$(pane)
  [[ $screen == *"Herzlichen Glückwunsch!"* ]] && break
  # The attention quiz may come first; a wrong answer still reaches the goal 0.
  if [[ $screen == *"Wieviel DM haben Sie denn jetzt?"* ]]; then
    t send-keys -t game 0 Enter
    break
  fi
  sleep 0.2
done
expect_held "after the win" 'Herzlichen Glückwunsch!' row
expect_shell_back "after the win" 0 30 "$work/modes-after-win"
t resize-window -t game -x 80 -y 25
printf '%s\n' '         Herzlichen Glückwunsch!' '' '' 'Sie haben es geschafft,das Spielziel zu' 'erreichen\.' \
  >"$work/win-text"
expect_last_screen "after the win" "$work/win-text"

# --- Jail: all money repaid in a round, then a loan of 300 DM. A machine under
# load may let the repayment window pass before the z; then the next round tries again.
type_line "clear; echo SHELL-SCREEN-MARKER; '$program'; echo \"exit status \$?\""
wait_for 'Welchen Schwierigkeitsgrad' 30 || fail "no goal question for jail"
t send-keys -t game 1 0 0 0 Enter
answered=""
for ((i = 0; i < 600; i++)); do
  screen=$(pane)
  [[ $screen == *"Das kommt davon"* ]] && break
  first_row=$(printf '%s\n' "$screen" | sed -n 1p)
  # The answers of one round; a new round's cabinet clears the continue question.
  if [[ $first_row != "Möchten Sie weitermachen?"* && $answered == *continue* ]]; then
    answered=${answered/ continue/}; answered=${answered/ quiz/}
  fi
  if [[ $(printf '%s\n' "$screen" | sed -n 3p) == "Falls Sie einen Kredit"* && $answered != *z* ]]; then
    answered+=" z"; t send-keys -t game z
  elif [[ $screen == *"chten Sie zurückzahlen?"* && $answered != *repay* ]]; then
    answered+=" repay"; t send-keys -t game 1 0 0 Enter
  elif [[ $first_row == "Möchten Sie weitermachen?"* && $answered != *continue* ]]; then
    [[ $answered != *repay* ]] && answered=${answered/ z/}
    answered+=" continue"; t send-keys -t game Enter
  elif [[ $screen == *"Wieviel DM haben Sie denn jetzt?"* && $answered != *quiz* ]]; then
    answered+=" quiz"; t send-keys -t game 0 Enter
  elif [[ $screen == *"Kredit aufnehmen (j/n)?"* && $answered != *credit* ]]; then
    answered+=" credit"; t send-keys -t game j Enter
  elif [[ $screen == *"Wieviel möchten Sie sich leihen?"* && $answered != *loan* ]]; then
    answered+=" loan"; t send-keys -t game 3 0 0 Enter
  fi
  sleep 0.2
done
expect_held "after jail" '^Das kommt davon , wenn man soviel spielt\.' title
expect_shell_back "after jail" 0 30 "$work/modes-after-jail"
printf '%s\n' 'Wieviel möchten Sie sich leihen\? 300' \
  'Sie haben den Kreditrahmen überschritten\. Sie kommen ins Gefängnis\.' \
  'Das kommt davon , wenn man soviel spielt\.' >"$work/jail-text"
expect_last_screen "after jail" "$work/jail-text"

# --- Killed with SIGTERM while waiting for the goal: nothing of the game is left.
type_line "clear; echo SHELL-SCREEN-MARKER; sh -c 'echo \$\$ >\"$work/pid\"; exec \"$program\"'; echo \"exit status \$?\""
wait_for 'Welchen Schwierigkeitsgrad' 30 || fail "no goal question in the second run"
kill -TERM "$(cat "$work/pid")"
expect_shell_back "after SIGTERM" 143 10 "$work/modes-after-kill"
# Only the shell's own word for the signal between the marker and the status.
[[ $(pane | sed -n '/^SHELL-SCREEN-MARKER/,/^exit status/p' | sed '1d;$d' | grep -cv '^Terminated$') == 0 ]] ||
  fail "after SIGTERM: the game's text was left on the shell's screen"

echo "terminal end-to-end: ok"
