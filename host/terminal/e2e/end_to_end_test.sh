#!/usr/bin/env bash
# The real program in a terminal: tmux with no display, a plain shell in its
# pane, one scenario a run, each on a tmux server of its own. The scenarios
# goal, losing, quiz, credit-repay, jail and interrupt play a fixed script
# (tests/e2e/NAME.script; losing: the golden losing combination) with its
# clock readings in SPIEL_CLOCK; at every wait the pane's text must be the
# replay tool's for the same script before the next keys are typed. After the
# game the shell's screen and the terminal's modes must come back as they
# were, with the text of the game's last screen above the prompt. sigterm
# kills a run with SIGTERM while it waits (nothing of it is left), after its
# question stood centred in a larger terminal; clock-refused shows that a
# malformed SPIEL_CLOCK is refused before anything is drawn.
# Every step waits for what it expects, up to a deadline; only the held last
# screen and the pause after Ctrl+C, which are about time, are waited out.
# Usage: end_to_end_test.sh SCENARIO PATH/TO/spielautomat PATH/TO/spielautomat-replay WORKDIR
set -u

scenario=$1
program=$2
replay=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../../tests
tmux_bin=${SPIEL_TMUX:-tmux}
rm -rf "$work"
mkdir -p "$work"
export LC_ALL=C.UTF-8
. "$scripts/e2e/script_keys.sh"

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
  for ((i = 0; i < seconds * 10; i++)); do
    pane | grep -Eq -- "$pattern" && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to $3 seconds for row $1 of the pane to begin with the text $2.
wait_for_row() {
  local row=$1 text=$2 seconds=$3 i
  for ((i = 0; i < seconds * 10; i++)); do
    [[ $(pane | sed -n "${row}p") == "$text"* ]] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 10 seconds for the shell to have written file $1.
wait_file() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -s $1 ]] && return 0
    sleep 0.1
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

hint="Spielautomat - Spielende: eine Taste beendet"
centred_hint="$(printf '%18s' '')$hint"  # centred under the game's 80 columns
pane_top=0  # the pane's rows above the game
# The rows of file $1 (page mode $2) with the hint on the lowest one without
# text, as a terminal without a row to spare below the game holds them (of
# mode 1's 40 columns, the part of the centred hint that falls in them).
rows_with_hint() {  # FILE MODE
  local shown=$centred_hint
  [[ $2 == 1 ]] && shown=${centred_hint:20:40}
  awk -v hint="$shown" '{ rows[NR] = $0 } END {
    for (r = NR; r >= 1; r--) if (rows[r] == "") { rows[r] = hint; break }
    for (r = 1; r <= NR; r++) print rows[r] }' "$1"
}
# The game's last screen (after $1) stays, its rows those of file $2 (page mode
# $3), until a key: a while later it is still there, the hint centred on the
# row below the game when the pane has one, else on the game's lowest row
# without text and in the terminal's title; a key then ends the program.
expect_held() {
  local rows=$2
  if [[ $(t display-message -p -t game '#{pane_height}') -le 25 ]]; then
    rows_with_hint "$2" "$3" >"$2.held"
    rows=$2.held
  fi
  wait_for_rows "$rows" "$3" 30 || fail "$1: the last screen is not the replay's: $(pane_rows "$3" | diff "$rows" -)"
  # No timer ends the held screen: a while later it is still there.
  sleep 2
  pane | grep -q '^exit status' && fail "$1: the game ended without a key"
  pane_rows "$3" | cmp -s - "$rows" || fail "$1: the last screen did not stay"
  local title
  title=$(t display-message -p -t game '#{pane_title}')
  if [[ $(t display-message -p -t game '#{pane_height}') -gt 25 ]]; then
    [ "$(pane | sed -n $((pane_top + 26))p)" = "$centred_hint" ] || fail "$1: row $((pane_top + 26)) is not the hint, centred"
    [ "$title" != "$hint" ] || fail "$1: the hint is in the title although the row below the game has room"
  else
    [ "$title" = "$hint" ] || fail "$1: the title is '$title', not the hint"
  fi
  t send-keys -t game x
}

# The pane's shell, its terminal's modes read into modes-before.
start_shell() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$tmux_bin" -S "$socket" -f "$work/tmux.conf" \
    new-session -d -s game -x 80 -y 25 "env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM PS1='$ ' /bin/sh" ||
    fail "tmux did not start"
  type_line "stty -a >'$work/modes-before'; clear; echo SHELL-SCREEN-MARKER"
  wait_for '^SHELL-SCREEN-MARKER' 10 || fail "the shell did not answer"
  wait_file "$work/modes-before" || fail "stty did not run"
}

# The shell's screen holds the lines of file $2, in this
# order and together, just above the exit status line ($1 says after what).
expect_last_screen() {
  local text expected got i=0
  text=$(pane | sed -n '/^SHELL-SCREEN-MARKER/,/^exit status/p' | sed '1d;$d')
  mapfile -t expected <"$2"
  mapfile -t got < <(printf '%s\n' "$text" | tail -n "${#expected[@]}")
  for ((i = 0; i < ${#expected[@]}; i++)); do
    [[ ${got[i]-} == "${expected[i]}" ]] ||
      fail "$1: the last screen's text is not above the shell's prompt: '${got[i]-}' against '${expected[i]}'"
  done
  printf '%s\n' "$text" | grep -qP '[\x{2580}-\x{259F}\x{1FB00}-\x{1FB3B}]' && fail "$1: picture cells left on the shell's screen"
  return 0
}


# Plays SCRIPT ($2) in the pane as game $1: the replay tool's game of it first,
# then the program with the script's clock; at each wait the pane must show
# the replay's rows before the wait's keys are typed, and at the end its last
# screen, held until a key (after Ctrl+C the key that answered it was the
# last). A function named by $3, if given, looks at the pane at the last wait.
play_script() {
  local name=$1 script=$2 ref="$work/ref-$1" n waits mode
  "$replay" "$script" "$ref" >/dev/null 2>&1 || fail "$name: the replay of $script did not end its game"
  waits=$(transcript_waits "$ref/transcript.jsonl")
  script_chunks "$script"
  [[ $waits == "${#chunks[@]}" ]] || fail "$name: $waits waits in the replay for ${#chunks[@]} chunks"
  type_line "clear; echo SHELL-SCREEN-MARKER; SPIEL_CLOCK=$(script_clock "$script") '$program'; echo \"exit status \$?\""
  for ((n = 1; n <= waits; n++)); do
    transcript_rows "$ref/transcript.jsonl" "$n" | sed 's/ *$//' >"$ref/rows-$n.txt"
    mode=$(jq -r --argjson n "$n" 'select(.n == $n) | .mode' "$ref/transcript.jsonl")
    wait_for_rows "$ref/rows-$n.txt" "$mode" 30 ||
      fail "$name: wait $n is not the replay's: $(pane_rows "$mode" | diff "$ref/rows-$n.txt" -)"
    (( n == 1 )) && pane | grep -q SHELL-SCREEN-MARKER && fail "$name: the game is not on the alternate screen"
    # A screen can show before its wait: the pause after Ctrl+C shows the
    # screen of the next wait and drops the keys typed in it, and nothing on
    # the screen tells when it ends, so it is waited out (half a second).
    # Every other screen shows at its wait, and the keys typed at once are kept.
    (( n > 1 )) && [[ ${chunks[n - 2]} == *'\c'* ]] && sleep 0.6
    pane_rows "$mode" | cmp -s - "$ref/rows-$n.txt" || fail "$name: wait $n changed before its keys"
    (( n == waits )) && [[ -n ${3-} ]] && "$3"
    tmux_type_chunk "${chunks[n - 1]}"
  done
  if ! grep -q '^keys .*\\c' "$script"; then
    transcript_rows "$ref/transcript.jsonl" end | sed 's/ *$//' >"$ref/rows-end.txt"
    expect_held "after $name" "$ref/rows-end.txt" "$(jq -r 'select(.end == true) | .mode' "$ref/transcript.jsonl")"
  fi
  expect_shell_back "after $name" 0 30 "$work/modes-after-$name"
  # The last screen's rows from the first to the last with text, above the prompt.
  transcript_rows "$ref/transcript.jsonl" end | sed 's/ *$//' | sed '/./,$!d' | tac | sed '/./,$!d' | tac \
    >"$ref/end-text"
  expect_last_screen "after $name" "$ref/end-text"
}

# The reel window's top and bottom edges (rows 8 and 13) cut through cells:
# runs of block and sextant characters; the cabinet's right side runs down the
# screen as a half block (either half, the colours swapped).
picture_shown() {
  local screen blocks edges sides
  screen=$(pane)
  blocks='[\x{2580}-\x{259F}\x{1FB00}-\x{1FB3B}]{25,}'
  edges=$(printf '%s\n' "$screen" | sed -n '8p;13p' | grep -cP "$blocks")
  [[ $edges -ge 1 ]] || fail "no block characters at the reel window's edges"
  sides=$(printf '%s\n' "$screen" | sed -n '15,25p' | grep -cP '[\x{258C}\x{2590}]\s*$')
  [[ $sides -ge 5 ]] || fail "the cabinet's right side is missing"
}

# The scenario scripts.
script_of() {
  case $1 in
    losing) echo "$scripts/golden/round-losing-combination.script" ;;
    *) echo "$scripts/e2e/$1.script" ;;
  esac
}

# The lines between the shell's marker and the exit status line.
game_lines() { pane | sed -n '/^SHELL-SCREEN-MARKER/,/^exit status/p' | sed '1d;$d' | sed 's/ *$//'; }

# Whether the pane's cursor stands just after a question ("? "), nothing typed yet.
at_question() {
  local x y line
  read -r x y < <(t display-message -p -t game '#{cursor_x} #{cursor_y}')
  line=$(pane | sed -n "$((y + 1))p")
  [[ $line == *"?" ]] && (( x == ${#line} + 1 ))
}

# Plays SCRIPT ($2) as text in the pane as game $1, the program started with
# the environment and arguments ($3): at each question the next chunk, at the
# end hint after half a second a key. Then the lines must be file $4's, and
# the terminal's modes back.
play_text() {
  local name=$1 script=$2 n=0 i
  script_chunks "$script"
  type_line "clear; echo SHELL-SCREEN-MARKER; SPIEL_CLOCK=$(script_clock "$script") $3 '$program'; echo \"exit status \$?\""
  for ((;;)); do
    for ((i = 0; i < 300; i++)); do
      at_question && break
      pane | grep -q '^Spielautomat - Spielende: eine Taste beendet$' && break
      sleep 0.1
    done
    if pane | grep -q '^Spielautomat - Spielende: eine Taste beendet$'; then
      sleep 0.6
      t send-keys -t game x
      break
    fi
    at_question || fail "$name as text: no question and no end"
    (( n < ${#chunks[@]} )) || fail "$name as text: a question after the script's last keys"
    tmux_type_chunk "${chunks[n]}"
    n=$((n + 1))
    # The echo shows before the next question is looked for.
    for ((i = 0; i < 50; i++)); do at_question || break; sleep 0.1; done
  done
  expect_shell_back "after $name as text" 0 30 "$work/modes-after-$name"
  game_lines | diff - "$4" >/dev/null || fail "$name as text: the lines are not $4: $(game_lines | diff "$4" -)"
}

start_shell
case $scenario in
  goal)
    # The goal in a terminal with a row to spare below the game, for the
    # hint; the game's 80 x 25 cells stand in the middle of its 30 rows.
    t resize-window -t game -x 80 -y 30
    pane_top=2
    play_script goal "$(script_of goal)"
    ;;
  losing)
    play_script losing "$(script_of losing)" picture_shown
    ;;
  quiz | credit-repay | jail | interrupt)
    play_script "$scenario" "$(script_of "$scenario")"
    ;;
  text)
    # TERM=dumb: the game as lines, compared line by line with what they must be.
    t resize-window -t game -x 80 -y 40
    play_text credit-repay "$(script_of credit-repay)" "TERM=dumb" "$scripts/e2e/text/credit-repay.lines"
    pane | grep -q '^SHELL-SCREEN-MARKER' || fail "as text the game took the screen"
    ;;
  text-keys)
    # --text in a terminal that sends escape sequences: the arrows and Ins
    # edit the line, a function key and typed or pasted control characters
    # are refused with the beep, and the line shows only what the editor has
    # (40, 7 over the 4, 9 over the 0); the title stays.
    type_line "clear; echo SHELL-SCREEN-MARKER; '$program' --text; echo \"exit status \$?\""
    wait_for 'DM\)\?$' 30 || fail "--text: no goal question"
    t send-keys -t game -l 40
    t send-keys -t game Left Left
    t send-keys -t game -l 7
    t send-keys -t game F1
    t send-keys -t game -l $'\x01\x02'
    t set-buffer -- $'9\x05\x1b[2~'
    t paste-buffer -t game
    wait_for 'DM\)\? 79$' 10 || fail "--text: the line is not the editor's: '$(pane | grep DM)'"
    [[ $(t display-message -p -t game '#{pane_title}') != *Spielende* ]] || fail "--text: the title changed"
    t send-keys -t game C-c
    wait_for '^Beliebige Taste zum Fortsetzen' 10 || fail "--text: no interrupt"
    sleep 0.6
    t send-keys -t game x
    expect_shell_back "after --text" 0 30 "$work/modes-after-text-keys"
    [[ $(game_lines | head -n 1) == "Welchen Schwierigkeitsgrad möchten Sie (40 DM , 70 DM oder 100 DM)? 79*Unterbroc" ]] ||
      fail "--text: the question's line is '$(game_lines | head -n 1)'"
    ;;
  clock-refused)
    # A malformed SPIEL_CLOCK: one line naming it, exit status 2, the shell's screen untouched.
    type_line "clear; echo SHELL-SCREEN-MARKER; SPIEL_CLOCK=25:00:00.00 '$program' 2>'$work/clock-refused'; echo \"exit status \$?\""
    expect_shell_back "after a malformed SPIEL_CLOCK" 2 10 "$work/modes-after-clock"
    [[ $(wc -l <"$work/clock-refused") == 1 ]] && grep -q SPIEL_CLOCK "$work/clock-refused" ||
      fail "a malformed SPIEL_CLOCK was not refused with one line naming it: $(cat "$work/clock-refused")"
    [[ $(pane | sed -n '/^SHELL-SCREEN-MARKER/,/^exit status/p' | wc -l) == 2 ]] ||
      fail "a malformed SPIEL_CLOCK: something was drawn"
    ;;
  sigterm)
    # Killed with SIGTERM while waiting for the goal: nothing of the game is left.
    type_line "clear; echo SHELL-SCREEN-MARKER; sh -c 'echo \$\$ >\"$work/pid\"; exec \"$program\"'; echo \"exit status \$?\""
    wait_for 'Welchen Schwierigkeitsgrad' 30 || fail "no goal question"
    question="Welchen Schwierigkeitsgrad"
    # In a larger terminal the game's 80 x 25 cells stand in the middle: at 120 x 40
    # its first row is row 8, its first column column 21.
    t resize-window -t game -x 120 -y 40
    wait_for_row 8 "$(printf '%20s' '')$question" 10 ||
      fail "at 120 x 40 the goal question is not centred: '$(pane | sed -n 8p)'"
    t resize-window -t game -x 80 -y 25
    wait_for_row 1 "$question" 10 || fail "back at 80 x 25 the goal question is not on row 1: '$(pane | sed -n 1p)'"
    kill -TERM "$(cat "$work/pid")"
    expect_shell_back "after SIGTERM" 143 10 "$work/modes-after-kill"
    # Only the shell's own word for the signal between the marker and the status.
    [[ $(pane | sed -n '/^SHELL-SCREEN-MARKER/,/^exit status/p' | sed '1d;$d' | grep -cv '^Terminated$') == 0 ]] ||
      fail "after SIGTERM: the game's text was left on the shell's screen"
    ;;
  *)
    echo "unknown scenario '$scenario'" >&2
    exit 2
    ;;
esac

echo "terminal end-to-end, $scenario: ok"
