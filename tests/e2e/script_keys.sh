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
# "key:NAME" (Enter, BackSpace, Tab, Escape, Ctrl+C), one a line. Other
# escapes of the scripts have no key here and fail.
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
