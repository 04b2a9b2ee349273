#!/usr/bin/env bash
# The real program's answers to its command line: each form's stream, exit
# status, and that no game starts (with neither a display nor a terminal, a
# game that started would say so on stderr and exit with 1).
# Usage: program_arguments_test.sh PROGRAM VERSION terminal|no-terminal window|no-window (which hosts are built)
set -u
program=$1
version=${2//./\\.}
terminal=$3
window=$4
failures=0
out=$(mktemp) err=$(mktemp) alone=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$alone"' EXIT

# check ARGS... :: STATUS STDOUT-PATTERN STDERR-PATTERN (extended regular expressions over the whole text)
# Whether the whole of FILE, its last line break included, matches PATTERN.
matches() {
  local text
  text=$(cat "$1"; echo .)
  [[ ${text%.} =~ ^$2$ ]]
}

# A ulimit option in LIMIT (e.g. "-n 4") is set for the program alone.
check() {
  local args=() status want_out want_err
  while [ "$1" != "::" ]; do args+=("$1"); shift; done
  status=$2 want_out=$3 want_err=$4
  (
    exec </dev/null >"$out" 2>"$err"
    unset DISPLAY WAYLAND_DISPLAY
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    if [ -n "${LIMIT:-}" ]; then
      # Only the standard three open, whatever the test runner left open.
      for fd in /proc/$BASHPID/fd/*; do
        fd=${fd##*/}
        [ "$fd" -gt 2 ] && eval "exec $fd>&-"
      done
      ulimit $LIMIT
    fi
    exec "$program" "${args[@]}"
  )
  local got=$?
  local name="spielautomat ${args[*]}"
  if [ "$got" != "$status" ]; then echo "$name: got status $got, expected $status"; failures=$((failures + 1)); fi
  if ! matches "$out" "$want_out"; then
    echo "$name: stdout was:"; cat "$out"; echo "expected: /$want_out/"; failures=$((failures + 1))
  fi
  if ! matches "$err" "$want_err"; then
    echo "$name: stderr was:"; cat "$err"; echo "expected: /$want_err/"; failures=$((failures + 1))
  fi
}

hint="; Hilfe mit 'spielautomat --help'\\.
"
check --help :: 0 "Aufruf: spielautomat \\[OPTION\\].*Spielregeln.*" ""
check -h :: 0 "Aufruf: spielautomat \\[OPTION\\].*" ""
check --version :: 0 "spielautomat $version
" ""
check -V :: 0 "spielautomat $version
" ""
check -- --version :: 2 "" "spielautomat: unerwartetes Argument '--version'$hint"
check --bunt :: 2 "" "spielautomat: unbekannte Option '--bunt'$hint"
check --help --terminal :: 2 "" "spielautomat: unerwartetes Argument '--terminal' nach '--help'$hint"
check --version x :: 2 "" "spielautomat: unerwartetes Argument 'x' nach '--version'$hint"
check --idle=0 :: 2 "" "spielautomat: Option '--idle=0' braucht eine Zahl von Minuten von 1 bis 1440, etwa '--idle=15'$hint"
check --idle=15 --window :: 2 "" "spielautomat: Option '--window' nicht zusammen mit '--idle'$hint"
check --window=1 :: 2 "" "spielautomat: Option '--window=1' nimmt keinen Wert an$hint"
# The text plays in the terminal alone: with a window it is refused before a display is looked for.
check --text --window :: 2 "" "spielautomat: Option '--window' nicht zusammen mit '--text'$hint"
check "$(printf -- '--\033[2J')" :: 2 "" "spielautomat: unbekannte Option '--\\\\x1B\\[2J'$hint"
check "$(printf -- '--gr\374n')" :: 2 "" "spielautomat: unbekannte Option '--gr\\\\xFCn'$hint"
# Asked to play where nothing can show the game: a message and status 1, no game.
check --window :: 1 "" "spielautomat: Kein Fenster: [^
]*
"
# A limit that leaves no room for a game is named, before any host is tried.
LIMIT="-n 4" check --terminal :: 1 "" "Spielautomat kann nicht starten: das System erlaubt ihm nicht genug offene Dateien \\(ulimit -n\\)\\.
"
if [ "$terminal" = terminal ]; then
  check --idle=15 :: 1 "" "Spielautomat findet keine grafische Anzeige, und seine Standardeingabe ist kein Terminal\\.
"
  check --terminal :: 1 "" "Spielautomat kann nicht im Terminal spielen: seine Standardeingabe ist kein Terminal\\.
"
  check --text :: 1 "" "Spielautomat kann nicht im Terminal spielen: seine Standardeingabe ist kein Terminal\\.
"
  check -- :: 1 "" "Spielautomat findet keine grafische Anzeige, und seine Standardeingabe ist kein Terminal\\.
"
else
  check --terminal :: 1 "" "spielautomat: Kein Terminal: dieses Programm ist ohne Terminal gebaut\\.
"
  check -- :: 1 "" "Spielautomat braucht eine grafische Anzeige\\.
"
fi
if [ "$window" = window ]; then
  # A display answers (a chosen video driver counts as one) but the program
  # stands without its window module: the window's refusal names the module
  # and the loader's reason, not a missing display.
  cp "$program" "$alone/spielautomat"
  SDL_VIDEODRIVER=dummy program=$alone/spielautomat check --window :: 1 "" \
    "spielautomat: Kein Fenster: das Fenstermodul lädt nicht \\([^
]*/spielautomat-window\\.so: [^
]*\\)\\.
"
  if [ "$terminal" = terminal ]; then
    SDL_VIDEODRIVER=dummy program=$alone/spielautomat check :: 1 "" \
      "spielautomat: Kein Fenster: das Fenstermodul lädt nicht [^
]*
Spielautomat kann nicht im Terminal spielen: seine Standardeingabe ist kein Terminal\\.
"
  fi
fi
[ "$failures" = 0 ] && echo "every argument form answered as expected"
exit $((failures > 0))
