#!/bin/bash
# The real program in a window under Xvfb, keys typed with xdotool.
#   window_e2e.sh SCENARIO GAME REPLAY SHOT_CHECK CLOSE_REQUEST
# SCENARIO: play | win | display-dies-held | close-waiting | close-spinning | terminate-waiting | alt-f4 |
#           beep-with-audio | ctrl-c | ctrl-break | no-display | dead-display | empty-display
# Exit 0 on success, 1 on failure, 77 when Xvfb, xdotool, ImageMagick or tmux is missing.
set -u
scenario=$1 game=$2 replay=$3 check=$4 closer=$5

if [ "$scenario" = no-display ]; then
  # No window and no terminal: one German sentence, exit status 1.
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" </dev/null 2>&1 >/dev/null)
  status=$?
  [ $status -eq 1 ] || { echo "FAIL (no-display): exit status $status, expected 1"; exit 1; }
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [ -n "$err" ] ||
    { echo "FAIL (no-display): expected one sentence on stderr, got: $err"; exit 1; }
  echo "ok (no-display): $err"
  exit 0
fi

if [ "$scenario" = dead-display ] || [ "$scenario" = empty-display ]; then
  # A display that is set but cannot be reached: the terminal host takes
  # over, and nothing of the failed attempt reaches the player's terminal.
  command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
  display=""
  if [ "$scenario" = dead-display ]; then
    number=99  # a display nothing listens on
    while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
    display=:$number
  fi
  socket="win-e2e-$$"
  err=$(mktemp)
  trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -f "$err"' EXIT
  tmux -L "$socket" new-session -d -x 100 -y 30 \
    "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR DISPLAY=$display '$game' 2>'$err'; sleep 60"
  shown=0
  for _ in $(seq 20); do
    sleep 0.1
    if tmux -L "$socket" capture-pane -p | grep -q "^Welchen Schwierigkeitsgrad"; then shown=1; break; fi
  done
  [ $shown = 1 ] || { echo "FAIL ($scenario): no goal question in the terminal within 2 s"; tmux -L "$socket" capture-pane -p; exit 1; }
  [ -s "$err" ] && { echo "FAIL ($scenario): the game wrote to stderr:"; cat "$err"; exit 1; }
  # A player in a terminal carries no window library: neither the window
  # module nor SDL2 is mapped.
  pid=$(pgrep -P "$(tmux -L "$socket" display -p '#{pane_pid}')" | head -1)
  [ -n "$pid" ] && [ -r "/proc/$pid/maps" ] || { echo "FAIL ($scenario): no game process to look at"; exit 1; }
  if grep -E 'libSDL2|spielautomat-window' "/proc/$pid/maps"; then
    echo "FAIL ($scenario): the game in the terminal maps the window module or SDL2"
    exit 1
  fi
  echo "ok ($scenario)"
  exit 0
fi

for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ "${keep:-0}" = 1 ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
  echo "FAIL ($scenario): $*"
  [ -s "$work/game.err" ] && { echo "--- the game's stderr:"; head -40 "$work/game.err"; }
  keep=1
  exit 1
}

# --- the replay's pages for the same keys -----------------------------------
# The clock decides the round; these readings give, in the first round, a
# plain continue question, the attention quiz, and a losing combination with
# the credit question.
make_reference() {  # NAME CLOCK EXPECTED_ROW EXPECTED_TEXT
  local dir="$work/ref-$1"
  printf 'clock %s\nkeys 40\\r\nkeys 0\\r\nkeys x\\r\nkeys n\\r\n' "$2" >"$work/$1.script"
  "$replay" "$work/$1.script" "$dir" >/dev/null 2>&1
  grep -q "\"n\":2,.*\"rows\":\[\(\"[^\"]*\",\)\{$(($3 - 1))\}\"$4" "$dir/transcript.jsonl" ||
    fail "the replay with clock $2 does not show '$4' on row $3 at its second wait"
}
make_reference continue 12:00:00.00 1 "Möchten Sie weitermachen? "
make_reference quiz 12:00:03.00 3 "Naaa! Haben Sie"
make_reference credit 00:00:00.00 4 "Möchten Sie einen Kredit"
printf 'keys \\c\nkeys x\n' >"$work/interrupt.script"
"$replay" "$work/interrupt.script" "$work/ref-interrupt" >/dev/null 2>&1
grep -q '"n":2,.*"Beliebige Taste' "$work/ref-interrupt/transcript.jsonl" ||
  fail "the replay of Ctrl+C does not ask for any key"
printf 'clock 12:00:00.00\nkeys 0\\r\n' >"$work/win.script"
"$replay" "$work/win.script" "$work/ref-win" >/dev/null 2>&1
[ -s "$work/ref-win/end.png" ] || fail "the replay of a won game wrote no end page"
goal_page="$work/ref-continue/wait-0001.png"
continue_page="$work/ref-continue/wait-0002.png"

# --- the X server and the game ------------------------------------------------
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
export SDL_RENDER_DRIVER=software
# SDL's dynamically loaded X11 and D-Bus libraries leave allocations behind
# that the leak checker cannot tell from ours; the game's own memory is
# checked by the scripted tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A sound device that plays nothing, so that the beep's whole path runs.
[ "$scenario" = beep-with-audio ] && export SDL_AUDIODRIVER=dummy

"$game" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Spielautomat$' | head -1)
[ -n "$window" ] || fail "no window titled Spielautomat appeared"

# The wall clock in milliseconds. $SECONDS counts whole seconds, which would
# make a limit of one second anything between none and one.
now_ms() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((10#$t / 1000))
}
shot() { timeout 5 import -window "$window" "$work/shot.png" 2>/dev/null; }
shows() {  # REF ROW FIRST LAST
  shot && "$check" cells "$work/shot.png" "$@" 2>/dev/null
}
wait_until_shows() {  # SECONDS REF ROW FIRST LAST
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  while [ "$(now_ms)" -lt $deadline ]; do
    shows "$@" && return 0
    sleep 0.1
  done
  return 1
}
type_line() {
  xdotool type --delay 20 -- "$1"
  xdotool key Return
}
# The game must end by itself within SECONDS, with exit status 0 and silently.
expect_exit_0() {  # SECONDS
  local deadline=$(($(now_ms) + $1 * 1000))
  while kill -0 "$game_pid" 2>/dev/null && [ "$(now_ms)" -lt $deadline ]; do sleep 0.05; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within $1 s"
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ $status -eq 0 ] || fail "exit status $status, expected 0"
  [ -s "$work/game.err" ] && fail "the game wrote to stderr"
  return 0
}

# The last screen stays after the game's end until a key: still there a
# second later, then gone at once with the key.
expect_held_then_key() {  # REF ROW FIRST LAST
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "the window closed without a key"
  shows "$@" || fail "the last screen is not on the window 1 s after the end"
  xdotool key space
  expect_exit_0 1
}

xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_until_shows 10 "$goal_page" 1 1 68 || fail "the goal question did not appear"

case "$scenario" in
  play)
    # Up is refused with the beep; without a sound card that must pass silently.
    xdotool key Up
    type_line 40
    quiz_answered=0 credit_answered=0 at_continue=0
    deadline=$(($(now_ms) + 40000))
    while [ "$(now_ms)" -lt $deadline ]; do
      if shows "$continue_page" 1 1 26; then at_continue=1; break; fi
      if [ $quiz_answered = 0 ] && "$check" cells "$work/shot.png" "$work/ref-quiz/wait-0002.png" 3 1 60 2>/dev/null; then
        type_line 0
        quiz_answered=1
      fi
      if [ $credit_answered = 0 ] && "$check" cells "$work/shot.png" "$work/ref-credit/wait-0002.png" 4 1 42 2>/dev/null; then
        type_line x  # neither "j" nor "n": no loan, the round goes on
        credit_answered=1
      fi
      sleep 0.1
    done
    [ $at_continue = 1 ] || fail "the continue question did not appear"
    "$check" fixed "$work/shot.png" "$continue_page" 1 27 "$work/window-page.png" ||
      fail "the window's page differs from the replay's at the continue question"
    type_line n
    expect_held_then_key "$continue_page" 1 1 26
    ;;
  win | display-dies-held)
    # A goal of 0 is reached at the end of the first round, whatever comes.
    type_line 0
    won=0 quiz_answered=0
    deadline=$(($(now_ms) + 20000))
    while [ "$(now_ms)" -lt $deadline ]; do
      kill -0 "$game_pid" 2>/dev/null || fail "the window closed before the congratulation could be read"
      if shows "$work/ref-win/end.png" 10 10 32 && "$check" cells "$work/shot.png" "$work/ref-win/end.png" 13 1 40 &&
        "$check" cells "$work/shot.png" "$work/ref-win/end.png" 14 1 40; then
        won=1
        break
      fi
      if [ $quiz_answered = 0 ] && "$check" cells "$work/shot.png" "$work/ref-quiz/wait-0002.png" 3 1 60 2>/dev/null; then
        type_line 0
        quiz_answered=1
      fi
      sleep 0.1
    done
    [ $won = 1 ] || fail "the congratulation did not appear"
    # The game's end follows the congratulation's drawing; then the title says what waits.
    for _ in $(seq 20); do
      title=$(xdotool getwindowname "$window")
      [ "$title" = "Spielautomat - Spielende: eine Taste beendet" ] && break
      sleep 0.1
    done
    [ "$title" = "Spielautomat - Spielende: eine Taste beendet" ] ||
      fail "the title while the last screen waits is '$title'"
    if [ "$scenario" = display-dies-held ]; then
      kill -KILL "$xvfb_pid"
      wait "$xvfb_pid" 2>/dev/null
      xvfb_pid=""
      expect_exit_0 3
    else
      # No timer: the congratulation stays for as long as the player reads it.
      sleep 12
      kill -0 "$game_pid" 2>/dev/null || fail "the window closed without a key"
      for row in 1 10 12 13 14 25; do
        shows "$work/ref-win/end.png" $row 1 40 || fail "row $row of the congratulation is gone 12 s after it showed"
      done
      xdotool key Return
      expect_exit_0 1
    fi
    ;;
  close-waiting)
    "$closer" "$window" || fail "could not send the close request"
    expect_exit_0 3
    ;;
  close-spinning)
    type_line 40
    sleep 0.5
    shows "$goal_page" 1 1 68 && fail "the round did not start"
    "$closer" "$window" || fail "could not send the close request"
    expect_exit_0 3
    ;;
  terminate-waiting)
    kill -TERM "$game_pid"
    expect_exit_0 3
    ;;
  alt-f4)
    xdotool key alt+F4
    expect_exit_0 3
    ;;
  ctrl-c | ctrl-break)
    if [ "$scenario" = ctrl-c ]; then xdotool key ctrl+c; else xdotool key ctrl+Pause; fi
    wait_until_shows 5 "$work/ref-interrupt/wait-0002.png" 3 1 38 ||
      fail "no request for any key after the interrupt"
    sleep 1  # keys typed during the short pause that follows are discarded
    xdotool key x
    # That key was the answer: the window closes at once, without holding the screen.
    expect_exit_0 1
    ;;
  beep-with-audio)
    xdotool key Up Down F1  # each refused with the beep
    sleep 0.5
    shows "$goal_page" 1 1 68 || fail "the refused keys changed the goal question"
    "$closer" "$window" || fail "could not send the close request"
    expect_exit_0 3
    ;;
  *) fail "unknown scenario" ;;
esac
echo "ok ($scenario)"
