# Sourced by the end-to-end tests of the real program: reads a replay script
# (clock and keys lines) so that a test types the same keys into a terminal or
# window as the replay tool delivers, with the same clock (SPIEL_CLOCK).

# The script's clock readings joined by commas, as SPIEL_CLOCK takes them; a
# script without any reads midnight.
script_clock() {  # SCRIPT
  local line readings=""
  while IFS= read -r line || [[ -n $line ]]; do
    [[ $line == "clock "* ]] && readings+="${readings:+,}${line#clock }"
  done <"$1"
  printf '%s\n' "${readings:-00:00:00.00}"
}

# The script's key chunks, one array element a keys line, into the array `chunks`.
script_chunks() {  # SCRIPT
  local line
  chunks=()
  while IFS= read -r line || [[ -n $line ]]; do
    [[ $line == "keys "* ]] && chunks+=("${line#keys }")
  done <"$1"
}

# One chunk as what a host types: "text:CHARACTERS" for plain characters, or
# "key:NAME" (Enter, BackSpace, Tab, Escape, Ctrl+C, and Up, Down, Left, Right,
# Home, End, F1 from \k{NAME}), one a line. Other escapes of the scripts have
# no key here and fail.
chunk_keys() {  # CHUNK
  local chunk=$1 text="" c
  local i
  for ((i = 0; i < ${#chunk}; i++)); do
    c=${chunk:i:1}
    if [[ $c != '\' ]]; then
      text+=$c
      continue
    fi
    [[ -n $text ]] && printf 'text:%s\n' "$text"
    text=""
    i=$((i + 1))
    case ${chunk:i:1} in
      r) echo key:Enter ;;
      b) echo key:BackSpace ;;
      t) echo key:Tab ;;
      e) echo key:Escape ;;
      c) echo key:Ctrl+C ;;
      '\') echo 'text:\' ;;
      k)
        local name=${chunk:i+1}
        name=${name#\{}
        name=${name%%\}*}
        case $name in
          Up | Down | Left | Right | Home | End | F1) echo "key:$name" ;;
          *) echo "chunk_keys: no key for \\k{$name} in '$chunk'" >&2; return 1 ;;
        esac
        i=$((i + ${#name} + 2))
        ;;
      *) echo "chunk_keys: no key for the escape \\${chunk:i:1} in '$chunk'" >&2; return 1 ;;
    esac
  done
  [[ -n $text ]] && printf 'text:%s\n' "$text"
  return 0
}

# The replay's text rows at wait N (or at the end with N=end) from its transcript, one a line.
transcript_rows() {  # TRANSCRIPT N
  if [[ $2 == end ]]; then
    jq -r 'select(.end == true) | .rows[]' "$1"
  else
    jq -r --argjson n "$2" 'select(.n == $n) | .rows[]' "$1"
  fi
}

# The number of waits in a transcript.
transcript_waits() { jq -s '[.[] | select(.n != null)] | length' "$1"; }

# --- for the tests in tmux; they define t (tmux on their socket) and pane (its text)

# Types one chunk into the pane `game`.
tmux_type_chunk() {  # CHUNK
  local key
  while IFS= read -r key; do
    case $key in
      text:*) t send-keys -t game -l -- "${key#text:}" ;;
      key:Enter) t send-keys -t game Enter ;;
      key:BackSpace) t send-keys -t game BSpace ;;
      key:Tab) t send-keys -t game Tab ;;
      key:Escape) t send-keys -t game Escape ;;
      key:Ctrl+C) t send-keys -t game C-c ;;
      key:Up | key:Down | key:Left | key:Right | key:Home | key:End | key:F1) t send-keys -t game "${key#key:}" ;;
      *) echo "no tmux key for $key" >&2; return 1 ;;
    esac
  done < <(chunk_keys "$1" || echo key:unknown)
}

# The game's 25 text rows in the pane without the blanks at their ends; with
# MODE other than text (a picture), its block and sextant characters as
# blanks. Mode 1 has 40 columns, which the terminal shows centred.
pane_rows() {  # MODE; the game's first row is the pane's row pane_top + 1 (centred in a taller pane)
  local from=0
  [[ $1 == 1 ]] && from=20
  if [[ $1 == text ]]; then pane; else pane | perl -CSD -pe 's/[\x{2580}-\x{259F}\x{1FB00}-\x{1FB3B}]/ /g'; fi |
    tail -n +$((${pane_top:-0} + 1)) | head -n 25 | perl -CSD -pe "\$_ = length(\$_) > $from ? substr(\$_, $from) : \"\\n\"" | sed 's/ *$//'
}

# Waits up to SECONDS for pane_rows MODE to be the lines of FILE.
wait_for_rows() {  # FILE MODE SECONDS
  local i
  for ((i = 0; i < $3 * 5; i++)); do
    pane_rows "$2" | cmp -s - "$1" && return 0
    sleep 0.2
  done
  return 1
}
