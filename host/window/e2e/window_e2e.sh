#!/bin/bash
# The real program in a window under Xvfb, keys typed with xdotool.
#   window_e2e.sh SCENARIO GAME REPLAY SHOT_CHECK CLOSE_REQUEST
# SCENARIO: script-goal | script-losing | script-quiz | script-credit-repay | script-jail |
#           script-interrupt | display-dies-held | close-waiting | close-spinning |
#           terminate-waiting | alt-f4 | beep-with-audio | ctrl-c | ctrl-break | no-display |
#           dead-display | empty-display | destroyed-waiting | destroyed-spinning
# The script-NAME scenarios play tests/e2e/NAME.script (script-losing: the golden
# losing combination) with its clock in SPIEL_CLOCK; at every wait the window's
# page must be the replay tool's page of that wait, and the last page stays
# until a key. display-dies-held plays the goal script and ends the X server
# while the last page waits.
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
    if tmux -L "$socket" capture-pane -p | grep -q "^ *Welchen Schwierigkeitsgrad"; then shown=1; break; fi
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
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../tests/e2e/script_keys.sh"
# The goal question: its page is the first wait's of any game.
printf 'keys n\\r\n' >"$work/start.script"
"$replay" "$work/start.script" "$work/ref-start" >/dev/null 2>&1
printf 'keys \\c\nkeys x\n' >"$work/interrupt.script"
"$replay" "$work/interrupt.script" "$work/ref-interrupt" >/dev/null 2>&1
grep -q '"n":2,.*"Beliebige Taste' "$work/ref-interrupt/transcript.jsonl" ||
  fail "the replay of Ctrl+C does not ask for any key"
goal_page="$work/ref-start/wait-0001.png"
case $scenario in
  script-losing) script=$here/../../../tests/golden/round-losing-combination.script ;;
  script-*) script=$here/../../../tests/e2e/${scenario#script-}.script ;;
  display-dies-held) script=$here/../../../tests/e2e/goal.script ;;
esac
if [ -n "${script-}" ]; then
  "$replay" "$script" "$work/ref-script" >/dev/null 2>&1 || fail "the replay of $script did not end its game"
  export SPIEL_CLOCK
  SPIEL_CLOCK=$(script_clock "$script")
fi

# --- the X server and the game ------------------------------------------------
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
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
# The last page REF stays, the title saying so, until a key ends the program
# (SECONDS later: no timer ends it); with display-dies-held the X server goes
# instead, which ends the program too.
expect_held_then_page() {  # REF SECONDS
  local title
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
    return
  fi
  sleep "$2"
  kill -0 "$game_pid" 2>/dev/null || fail "the window closed without a key"
  page_shows "$1" 0 0 || fail "the last screen is not on the window $2 s after the end"
  xdotool key space
  expect_exit_0 1
}

# The page shows the replay's page REF but for the typing cursor's cell.
page_shows() {  # REF CURSOR_ROW CURSOR_COLUMN
  shot && "$check" page "$work/shot.png" "$@" 2>/dev/null
}
wait_until_page() {  # SECONDS REF CURSOR_ROW CURSOR_COLUMN
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  while [ "$(now_ms)" -lt $deadline ]; do
    page_shows "$@" && return 0
    sleep 0.1
  done
  return 1
}
type_chunk() {
  local key
  while IFS= read -r key; do
    case $key in
      text:*) xdotool type --delay 20 -- "${key#text:}" ;;
      key:Enter) xdotool key Return ;;
      key:BackSpace) xdotool key BackSpace ;;
      key:Tab) xdotool key Tab ;;
      key:Escape) xdotool key Escape ;;
      key:Ctrl+C) xdotool key ctrl+c ;;
      key:Up | key:Down | key:Left | key:Right | key:Home | key:End | key:F1) xdotool key "${key#key:}" ;;
      *) fail "no key for $key" ;;
    esac
  done < <(chunk_keys "$1" || echo "key:unknown")
}
# Plays SCRIPT, whose replay is in REF: at each wait the window's page must be
# the replay's before the wait's keys are typed; at the end the last page
# stays until a key (after Ctrl+C the key that answered it was the last).
play_script() {  # SCRIPT REF
  local n waits page cursor
  waits=$(transcript_waits "$2/transcript.jsonl")
  script_chunks "$1"
  [ "$waits" = "${#chunks[@]}" ] || fail "$waits waits in the replay for ${#chunks[@]} chunks"
  for ((n = 1; n <= waits; n++)); do
    page=$2/$(printf 'wait-%04d.png' "$n")
    cursor=$(jq -r --argjson n "$n" 'select(.n == $n) | .cursor | "\(.[0]) \(.[1])"' "$2/transcript.jsonl")
    # shellcheck disable=SC2086  # the cursor is a row and a column
    if ! wait_until_page 30 "$page" $cursor; then
      "$check" page "$work/shot.png" "$page" $cursor "$work/window-page.png"
      fail "wait $n: the window's page is not the replay's $(basename "$page") (window-page.png is the window's)"
    fi
    # A page can show before its wait: the pause after Ctrl+C drops the keys typed in it.
    sleep 0.6
    page_shows "$page" $cursor || fail "wait $n: the page changed before its keys"
    type_chunk "${chunks[n - 1]}"
  done
  if grep -q '^keys .*\\c' "$1"; then
    expect_exit_0 3
  else
    wait_until_page 30 "$2/end.png" 0 0 || fail "the last page is not the replay's end.png"
    # The congratulation is read for as long as the player likes.
    if [ "$scenario" = script-goal ]; then expect_held_then_page "$2/end.png" 12; else expect_held_then_page "$2/end.png" 1; fi
  fi
}

xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_until_shows 10 "$goal_page" 1 1 68 || fail "the goal question did not appear"

case "$scenario" in
  script-* | display-dies-held)
    play_script "$script" "$work/ref-script"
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
  destroyed-waiting | destroyed-spinning)
    # Another client destroys the window (a session's clean-up does): the
    # game ends as a closed window, exit status 0, nothing on stderr.
    if [ "$scenario" = destroyed-spinning ]; then
      type_line 40
      sleep 0.5
      shows "$goal_page" 1 1 68 && fail "the round did not start"
    fi
    xdotool windowclose "$window" || fail "xdotool could not destroy the window"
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
