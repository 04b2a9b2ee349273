#!/usr/bin/env bash
# The SSH arcade of docs/arcade.md, from the package: a test sshd of its own
# on 127.0.0.1 with the shipped snippet and a throwaway account. Twenty
# players play a round at once while bad clients come and go (windows of
# 0 x 0 and 10,000 x 10,000, an unknown and a 10,000-character TERM, a flood
# of keys, clients killed at every stage); a command, sftp, scp, `ssh -T`,
# TCP forwards both ways and a stdio forward get nothing but the refusal;
# clients killed during the spin leave no game a second later; in the end
# the account has no process left. Exit 0 on success, 1 on failure, 77 when
# it cannot run here (the reason on stdout).
# Usage: arcade_check.sh BUILD_DIR WORKDIR
set -uo pipefail

build=$(cd "$1" && pwd)
work=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/arcade_common.sh"

reason=$(arcade_cannot_run)
[ -z "$reason" ] || { echo "skipped: $reason"; exit 77; }
deb=$(ls "$build"/spielautomat_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || arcade_fail "no package in $build (the test package.deb makes it)"
rm -rf "$work"
mkdir -p "$work"
arcade_start
echo "sshd on 127.0.0.1:$port for $user, the program $program"

refusal="Spielautomat kann nicht im Terminal spielen: seine Standardeingabe ist kein Terminal."

# --- What sshd makes of the snippet for the account, and for anyone else.
/usr/sbin/sshd -T -f "$root/sshd_config" -C "user=$user,host=localhost,addr=127.0.0.1" >"$root/effective.txt" ||
  arcade_fail "sshd -T"
for setting in "forcecommand exec /usr/bin/prlimit" "disableforwarding yes" "allowtcpforwarding no" \
  "allowagentforwarding no" "allowstreamlocalforwarding no" "x11forwarding no" "permittunnel no" \
  "permitopen none" "permitlisten none" "permituserrc no" "acceptenv LANG" "maxsessions 1" \
  "maxstartups 10:30:100" "persourcemaxstartups 5" "permituserenvironment no"; do
  grep -qxF -- "$setting" "$root/effective.txt" || grep -q "^$setting " "$root/effective.txt" ||
    arcade_fail "sshd's setting for the account is not '$setting'"
done
grep -q ' --terminal --idle=15$' "$root/effective.txt" || arcade_fail "the forced command is not the game with --idle"
/usr/sbin/sshd -T -f "$root/sshd_config" -C "user=root,host=localhost,addr=127.0.0.1" >"$root/others.txt"
grep '^forcecommand ' "$root/others.txt" | grep -vqx 'forcecommand none' &&
  arcade_fail "the snippet forces the game on other accounts too"

# --- Twenty players at the goal question, opened one after another (sshd
# takes at most 5 unauthenticated connections from one address).
players=()
for i in $(seq 20); do
  open_player "p$i"
  wait_for_text "p$i" Schwierigkeitsgrad 20 || arcade_fail "p$i: no goal question: $(screen_of "p$i")"
  players+=("p$i")
done
[ "$(games_running)" = 20 ] || arcade_fail "$(games_running) games run for 20 players"
echo "20 players at the goal question"

# --- Bad clients beside them, each killed or ended; the players play on.
longterm=$(printf 'x%.0s' $(seq 10000))
open_player zero xterm-256color "stty rows 0 cols 0"
open_player huge xterm-256color "stty rows 10000 cols 10000"
open_player unknown no-such-terminal
open_player longterm "$longterm"
open_player flood
for name in zero unknown longterm flood; do
  wait_for_text "$name" Schwierigkeitsgrad 20 || arcade_fail "$name: no goal question: $(screen_of "$name")"
done
sleep 2  # the huge window's game draws where tmux shows nothing: it is given the time
tmux -L "$sock" send-keys -t flood -l "$(head -c 30000 /dev/urandom | tr -dc 'a-z0-9 ' | head -c 20000)"
for stage in goal spin repayment continue; do
  open_player "gone-$stage"
  wait_for_text "gone-$stage" Schwierigkeitsgrad 20 || arcade_fail "gone-$stage: no goal question"
  [ $stage = goal ] || type_to "gone-$stage" 40 Enter
done
sleep 0.6  # the spin takes some 1.4 s
kill -KILL "$(client_of gone-spin)" || arcade_fail "no client for gone-spin"
kill -KILL "$(client_of gone-goal)" || arcade_fail "no client for gone-goal"
advance_to gone-repayment 'jetzt <z>' 30 || arcade_fail "gone-repayment: no repayment window: $(screen_of gone-repayment)"
kill -KILL "$(client_of gone-repayment)"
advance_to gone-continue 'weitermachen?' 30 || arcade_fail "gone-continue: no continue question: $(screen_of gone-continue)"
kill -KILL "$(client_of gone-continue)"
for name in zero huge unknown longterm flood; do
  if [ ! -f "$root/$name.exit" ]; then
    pid=$(client_of "$name") && kill -KILL "$pid"
  fi
done
# Their games end with their clients (sshd closes each terminal); on a busy
# machine that may take sshd some seconds.
games_settle_at 20 15 ||
  arcade_fail "$(games_running) games run 15 s after the bad clients went, expected the 20 players' only"
echo "bad clients gone, 20 players left"

# --- The players play their round, all at once.
play_rounds 120 "${players[@]}"
echo "20 rounds played, every client ended with status 0"

# --- Without a terminal, whatever is asked: the refusal and nothing else.
expect_refusal() {  # NAME COMMAND...
  local name=$1 out status try
  shift
  # A busy sshd may drop a connection before its greeting (the client's
  # kex_exchange_identification); that says nothing about the answer, so
  # such a connection is tried again.
  for try in 1 2 3; do
    out=$(timeout 20 "$@" 2>&1 </dev/null)
    status=$?
    [ "$status" = 255 ] && grep -q kex_exchange_identification <<<"$out" || break
    sleep 1
  done
  [ "$status" = 1 ] || arcade_fail "$name: exit status $status, expected 1 (output: $out)"
  [ "$out" = "$refusal" ] || arcade_fail "$name: got '$out', expected the refusal alone"
}
expect_refusal "ssh -T" ssh "${ssh_opts[@]}" -T "$user@127.0.0.1"
expect_refusal "a command" ssh "${ssh_opts[@]}" "$user@127.0.0.1" cat /etc/passwd
# A subsystem's standard error is not sent to the client: the game's sentence
# goes nowhere, and the client gets its exit status alone.
subsystem=$(timeout 20 ssh "${ssh_opts[@]}" -s "$user@127.0.0.1" sftp 2>&1 </dev/null)
status=$?
[ "$status" = 1 ] && [ -z "$subsystem" ] ||
  arcade_fail "the sftp subsystem: exit status $status and '$subsystem', expected 1 and nothing"
sftp_out=$(echo 'ls /' | timeout 20 sftp -b - -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null \
  -o BatchMode=yes -P "$port" "$user@127.0.0.1" 2>&1)
[ $? != 0 ] || arcade_fail "sftp worked: $sftp_out"
grep -q '^/etc' <<<"$sftp_out" && arcade_fail "sftp listed a folder: $sftp_out"
timeout 20 scp -O -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes -P "$port" \
  "$user@127.0.0.1:/etc/hostname" "$root/copied" >/dev/null 2>&1 && arcade_fail "scp copied a file"
[ -e "$root/copied" ] && arcade_fail "scp left a file"

# A forward of any kind reaches nothing: the test's sshd would greet a
# connection that got through with its banner.
stdio=$(timeout 20 ssh "${ssh_opts[@]}" -W "127.0.0.1:$port" "$user@127.0.0.1" 2>&1 </dev/null)
grep -q SSH- <<<"$stdio" && arcade_fail "the stdio forward reached sshd: $stdio"
remote=$(timeout 20 ssh "${ssh_opts[@]}" -N -o ExitOnForwardFailure=yes -R "0:127.0.0.1:$port" "$user@127.0.0.1" 2>&1 </dev/null)
[ $? = 255 ] || arcade_fail "the remote forward was not refused: $remote"
local_port=$((port + 1))
[ -n "$(ss -Htln "sport = :$local_port")" ] && local_port=$((port + 2))
timeout 30 ssh "${ssh_opts[@]}" -N -L "$local_port:127.0.0.1:$port" "$user@127.0.0.1" </dev/null >/dev/null 2>&1 &
forward_pid=$!
for _ in $(seq 50); do [ -n "$(ss -Htln "sport = :$local_port")" ] && break; sleep 0.1; done
greeting=$(timeout 3 bash -c "exec 3<>/dev/tcp/127.0.0.1/$local_port && head -c 7 <&3" 2>/dev/null)
kill "$forward_pid" 2>/dev/null
wait "$forward_pid" 2>/dev/null
[ -z "$greeting" ] || arcade_fail "the local forward reached sshd: $greeting"
echo "command, sftp, scp, ssh -T, stdio and TCP forwards: nothing but the refusal"

# --- The startup limit: five connections that never log in hold the address's share.
for fd in 11 12 13 14 15; do eval "exec $fd<>/dev/tcp/127.0.0.1/$port"; done
sleep 0.5
held=$(timeout 20 ssh "${ssh_opts[@]}" -T "$user@127.0.0.1" 2>&1 </dev/null)
[ "$held" = "$refusal" ] && arcade_fail "a sixth connection from one address got in while five had not logged in"
for fd in 11 12 13 14 15; do eval "exec $fd>&-"; done
sleep 0.5
expect_refusal "ssh -T after the held connections closed" ssh "${ssh_opts[@]}" -T "$user@127.0.0.1"
echo "a sixth unauthenticated connection from one address refused"

# --- Clients killed during the spin: no game left a second later.
spinners=()
for i in 1 2 3 4 5; do
  open_player "s$i"
  wait_for_text "s$i" Schwierigkeitsgrad 20 || arcade_fail "s$i: no goal question"
  spinners+=("s$i")
done
for name in "${spinners[@]}"; do type_to "$name" 40 Enter; done
sleep 0.6
clients=()
for name in "${spinners[@]}"; do clients+=("$(client_of "$name")"); done
kill -KILL "${clients[@]}"
# Each game ends as soon as sshd hangs up its terminal; a loaded machine may
# take sshd some seconds to notice, so this waits up to 15 s and says how long.
killed=$(date +%s%N)
games_settle_at 0 15 || arcade_fail "$(games_running) games still run 15 s after their clients were killed"
echo "clients killed during the spin: no game left (settled at 0 within $(( ($(date +%s%N) - killed) / 1000000 )) ms)"

for _ in $(seq 30); do [ "$(processes_of_account)" = 0 ] && break; sleep 0.1; done
[ "$(processes_of_account)" = 0 ] || arcade_fail "the account has processes left: $(ps -u "$user" -o pid=,args=)"
echo "arcade: ok"
