#!/usr/bin/env bash
# The SSH arcade's figures in docs/performance.md, measured on the package's
# program and snippet with the arcade test's own sshd (tests/install/
# arcade_common.sh): the server side's memory (PSS of sshd and every process
# under it) with 100 players waiting at the goal question; the server's
# processor time while they all play a round at once; and the spin's and the
# repayment window's length as the players' terminals receive them, with 1
# and 20 players spinning at once over SSH and a single local player without
# SSH. Each player's terminal is a tmux window of 80 x 25 running script(1),
# which logs what arrives with its times. Every game reads the same fixed
# clock (SetEnv SPIEL_CLOCK, the test sshd's only addition), so every round
# is the same: no quiz, no loss. As root, after `cmake --workflow --preset
# package`; it takes about two minutes.
# Usage: docs/measure_arcade.sh [DEB]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=${1:-$(ls "$here"/../build-test-package/spielautomat_*.deb 2>/dev/null | head -1)}
[ -f "$deb" ] || { echo "no package: give its path, or build the package preset" >&2; exit 1; }
. "$here/../tests/install/arcade_common.sh"
reason=$(arcade_cannot_run)
[ -z "$reason" ] || { echo "cannot measure: $reason" >&2; exit 1; }
command -v script >/dev/null || { echo "cannot measure: script(1) is missing (util-linux)" >&2; exit 1; }
clock=10:00:00.50
arcade_extra_config="SetEnv SPIEL_CLOCK=$clock"
arcade_start

# Every process under the listening sshd, the listener included.
server_processes() {
  local all=" $sshd_pid " grown=1 pid ppid
  while [ $grown = 1 ]; do
    grown=0
    while read -r pid ppid; do
      [[ $all == *" $ppid "* && $all != *" $pid "* ]] && { all+="$pid "; grown=1; }
    done < <(ps -e -o pid=,ppid=)
  done
  echo $all
}
# PSS in kB of those processes, summed.
server_pss() {
  local total=0 pid kb
  for pid in $(server_processes); do
    kb=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null)
    total=$((total + ${kb:-0}))
  done
  echo $total
}
# Processor time of those processes in clock ticks (user + system).
server_ticks() {
  local total=0 pid
  for pid in $(server_processes); do
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo $total
}

# A player whose terminal logs what arrives, with times (script's advanced format).
open_logged() {  # NAME [local]
  local inner="ssh ${ssh_opts[*]} -tt $user@127.0.0.1"
  [ "${2:-}" = local ] && inner="env SPIEL_CLOCK=$clock $program --terminal"
  player_command="script -q -f -m advanced -T $root/$1.tim -I $root/$1.in -O $root/$1.out -c '$inner'" open_player "$1"
}

# The seconds from the first output after the goal's Enter to the repayment
# hint (the spin), and from the hint to the continue question (the window).
lengths_of() {  # NAME
  local enter hint cont inHeader outHeader
  # script's logs start with a line of their own, which the timing does not count.
  inHeader=$(head -1 "$root/$1.in" | wc -c)
  outHeader=$(head -1 "$root/$1.out" | wc -c)
  enter=$(($(grep -boa $'\r' "$root/$1.in" | head -1 | cut -d: -f1) - inHeader))
  hint=$(($(grep -boa 'jetzt <z>' "$root/$1.out" | head -1 | cut -d: -f1) - outHeader))
  cont=$(($(grep -boa 'weitermachen' "$root/$1.out" | head -1 | cut -d: -f1) - outHeader))
  awk -v enter="$enter" -v hint="$hint" -v cont="$cont" '
    # Each line: I or O, seconds since the previous line, bytes (H lines: the header).
    $1 == "I" || $1 == "O" {
      t += $2
      if ($1 == "I") { before = inBytes; inBytes += $3; if (!entered && enter < inBytes) { entered = 1; tEnter = t } }
      else {
        before = outBytes; outBytes += $3
        if (entered && !started) { started = 1; tStart = t }
        if (!tHint && hint < outBytes && hint >= before) tHint = t
        if (!tCont && cont < outBytes && cont >= before) tCont = t
      }
    }
    END { printf "%.1f %.1f\n", (tHint - tStart) * 60, (tCont - tHint) * 60 }' "$root/$1.tim"
}
range() { sort -n | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%s-%s", lo, hi}'; }

spin_and_window() {  # LABEL NAME...
  local label=$1 name spins="" windows="" s w
  shift
  for name in "$@"; do
    read -r s w < <(lengths_of "$name")
    spins+="$s"$'\n' windows+="$w"$'\n'
  done
  echo "$label: spin $(printf '%s' "$spins" | range) ticks, window $(printf '%s' "$windows" | range) frames"
}

finish_rounds() {  # NAME...
  local name
  for name in "$@"; do advance_to "$name" 'weitermachen?' 60 || arcade_fail "$name: no continue question"; done
  for name in "$@"; do type_to "$name" n Enter; done
  sleep 1
  for name in "$@"; do type_to "$name" Space; done
}

# One player alone plays a round and ends; `local` plays without SSH.
single_round() {  # NAME WHAT [local]
  open_logged "$1" "${3:-}"
  wait_for_text "$1" Schwierigkeitsgrad 20 || arcade_fail "$1: no goal question"
  type_to "$1" 40 Enter
  advance_to "$1" 'weitermachen?' 60 || arcade_fail "$1: no continue question"
  sleep 0.5
  spin_and_window "$2" "$1"
  finish_rounds "$1"
}

# --- A single local player, then one over SSH.
single_round local1 "a single local player" local
single_round one "1 player over SSH"
sleep 2

# --- 100 players waiting, then all playing a round at once.
idle_kb=$(server_pss)
players=()
for i in $(seq 100); do
  open_logged "p$i"
  wait_for_text "p$i" Schwierigkeitsgrad 30 || arcade_fail "p$i: no goal question"
  players+=("p$i")
done
sleep 2
[ "$(games_running)" = 100 ] || arcade_fail "$(games_running) games for 100 players"
waiting_kb=$(server_pss)
games_kb=0
for pid in $(games_of_account); do
  games_kb=$((games_kb + $(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")))
done
echo "100 players waiting: server side PSS $((waiting_kb / 1024)) MB in all (sshd's listener alone $((idle_kb / 1024)) MB), $(((waiting_kb - idle_kb) / 100)) kB a player, of which the game $((games_kb / 100)) kB and sshd's two processes the rest"
hz=$(getconf CLK_TCK)
t0=$(server_ticks)
start=$(date +%s.%N)
for name in "${players[@]}"; do type_to "$name" 40 Enter; done
for name in "${players[@]}"; do wait_for_text "$name" 'jetzt <z>' 60 || arcade_fail "$name: no repayment window"; done
t1=$(server_ticks)
spun=$(date +%s.%N)
for name in "${players[@]}"; do wait_for_text "$name" 'weitermachen?' 60 || arcade_fail "$name: no continue question"; done
t2=$(server_ticks)
awk -v a="$t0" -v b="$t1" -v c="$t2" -v hz="$hz" -v s="$start" -v e="$spun" 'BEGIN {
  spin = (b - a) / hz; round = (c - a) / hz
  printf "100 players spinning at once: %.2f s of server processor time in the %.2f s until the last spin ended, %.1f ms a player;\n", spin, e - s, spin * 10
  printf "  the whole round (spin and repayment window) %.2f s, %.1f ms a player\n", round, round * 10
}'
finish_rounds "${players[@]}"
sleep 3

# --- 20 players spinning at once: their spins and windows as their terminals see them.
twenty=()
for i in $(seq 20); do
  open_logged "t$i"
  wait_for_text "t$i" Schwierigkeitsgrad 30 || arcade_fail "t$i: no goal question"
  twenty+=("t$i")
done
for name in "${twenty[@]}"; do type_to "$name" 40 Enter; done
for name in "${twenty[@]}"; do advance_to "$name" 'weitermachen?' 60 || arcade_fail "$name: no continue question"; done
sleep 0.5
spin_and_window "20 players spinning at once over SSH" "${twenty[@]}"
finish_rounds "${twenty[@]}"
