# Sourced by the arcade's test and its measurement: a test sshd of its own on
# 127.0.0.1, on a free port, with the snippet the package ships, for a
# throwaway account; players in tmux sessions of 80 x 25 running `ssh -tt`.
# Everything it starts and the account go again on every way out (trap); a
# system sshd and its files are left alone.
#
# The caller sets `deb` (the package) and `work`, calls arcade_start, then
# uses the functions below; arcade_stop runs at exit.

arcade_fail() {
  echo "FAIL: $*" >&2
  [ -s "${root:-/nonexistent}/sshd.log" ] && { echo "--- sshd's log (last lines):" >&2; tail -20 "$root/sshd.log" >&2; }
  exit 1
}

# Why this machine cannot run the arcade, or nothing.
arcade_cannot_run() {
  [ "$(id -u)" = 0 ] || { echo "it must run as root (an account of its own, sshd's privilege separation)"; return; }
  [ -x /usr/sbin/sshd ] || { echo "sshd is missing (Debian's openssh-server)"; return; }
  local tool
  for tool in ssh sftp scp tmux prlimit useradd userdel dpkg-deb ss ssh-keygen; do
    command -v "$tool" >/dev/null || { echo "$tool is missing"; return; }
  done
}

arcade_stop() {
  [ -n "${sock:-}" ] && tmux -L "$sock" kill-server 2>/dev/null
  if [ -n "${sshd_pid:-}" ]; then
    kill "$sshd_pid" 2>/dev/null
    wait "$sshd_pid" 2>/dev/null
  fi
  if [ -n "${user:-}" ] && id "$user" >/dev/null 2>&1; then
    local pid
    for _ in 1 2 3; do
      for pid in $(ps -u "$user" -o pid= 2>/dev/null); do kill -KILL "$pid" 2>/dev/null; done
      [ -z "$(ps -u "$user" -o pid= 2>/dev/null)" ] && break
      sleep 0.2
    done
    userdel --remove "$user" 2>/dev/null || userdel "$user" 2>/dev/null
  fi
  [ "${made_run_sshd:-0}" = 1 ] && rmdir /run/sshd 2>/dev/null
  [ -n "${root:-}" ] && rm -rf "$root"
}

# Unpacks the package, makes the account and starts sshd. Sets root (a
# folder every account can enter), program, user, port, sock, ssh_opts.
arcade_start() {
  trap arcade_stop EXIT
  trap 'exit 1' INT TERM HUP
  root=$(mktemp -d /tmp/spielautomat-arcade.XXXXXX)
  chmod 755 "$root"
  dpkg-deb -x "$deb" "$root/pkg" || arcade_fail "cannot unpack $deb"
  program=$root/pkg/usr/games/spielautomat
  local snippet=$root/pkg/usr/share/doc/spielautomat/examples/arcade.conf
  [ -x "$program" ] || arcade_fail "no program in the package"
  [ -f "$snippet" ] || arcade_fail "the package ships no arcade.conf"

  user=spielarcade$$
  useradd --create-home --home-dir "$root/home" --shell /bin/sh "$user" || arcade_fail "cannot add the account $user"
  passwd --delete "$user" >/dev/null || arcade_fail "cannot empty the password of $user"

  # The snippet as shipped, but for the unpacked program and this account.
  grep -q '^Match User spiel$' "$snippet" && grep -q ' /usr/games/spielautomat ' "$snippet" ||
    arcade_fail "the snippet names no account spiel or no /usr/games/spielautomat"
  sed -e "s|^Match User spiel\$|Match User $user|" -e "s| /usr/games/spielautomat | $program |" "$snippet" \
    >"$root/arcade.conf"
  ssh-keygen -q -t ed25519 -N '' -f "$root/host_key" || arcade_fail "no host key"
  # sshd needs its privilege separation folder; Debian's service makes it at start.
  if [ ! -d /run/sshd ]; then
    mkdir -p /run/sshd && chmod 755 /run/sshd && made_run_sshd=1
  fi

  local tries
  for tries in $(seq 20); do
    port=$((20000 + RANDOM % 30000))
    [ -n "$(ss -Htln "sport = :$port")" ] && continue
    cat >"$root/sshd_config" <<EOF
# The test's own sshd: its port, key and files; Debian's defaults otherwise.
Port $port
ListenAddress 127.0.0.1
HostKey $root/host_key
PidFile $root/sshd.pid
UsePAM yes
KbdInteractiveAuthentication no
PrintMotd no
Subsystem sftp /usr/lib/openssh/sftp-server
LogLevel VERBOSE
${arcade_extra_config:-}
Include $root/arcade.conf
EOF
    /usr/sbin/sshd -t -f "$root/sshd_config" 2>"$root/sshd-t.log" || arcade_fail "sshd -t: $(cat "$root/sshd-t.log")"
    /usr/sbin/sshd -D -f "$root/sshd_config" -E "$root/sshd.log" &
    sshd_pid=$!
    local _
    for _ in $(seq 50); do
      grep -q "Server listening on 127.0.0.1 port $port" "$root/sshd.log" 2>/dev/null && break
      kill -0 "$sshd_pid" 2>/dev/null || break
      sleep 0.1
    done
    grep -q "Server listening on 127.0.0.1 port $port" "$root/sshd.log" 2>/dev/null && break
    kill "$sshd_pid" 2>/dev/null
    wait "$sshd_pid" 2>/dev/null
    sshd_pid=""
  done
  [ -n "$sshd_pid" ] || arcade_fail "sshd did not start on a free port"

  sock=arcade-$$
  tmux -L "$sock" new-session -d -s keep -x 80 -y 25 "sleep 100000" || arcade_fail "tmux did not start"
  ssh_opts=(-F /dev/null -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes
    -o LogLevel=ERROR -o ConnectTimeout=10 -p "$port")
}

# A player: `ssh -tt` in a tmux session NAME of 80 x 25. PRE runs before it in
# the same pane (stty for another window size); TERM is the terminal's type.
# The client's exit status goes to $root/NAME.exit.
# With `player_command` set, that runs instead of ssh (a local player).
open_player() {  # NAME [TERM [PRE]]
  local name=$1 term=${2:-xterm-256color} pre=${3:-true}
  local command=${player_command:-ssh ${ssh_opts[*]} -tt $user@127.0.0.1}
  printf '%s\n' "$pre; TERM='$term' $command; echo \$? >$root/$name.exit" >"$root/$name.sh"
  tmux -L "$sock" new-session -d -s "$name" -x 80 -y 25 "sh $root/$name.sh"
}

screen_of() { tmux -L "$sock" capture-pane -p -t "$1" 2>/dev/null; }
title_of() { tmux -L "$sock" display -p -t "$1" '#{pane_title}' 2>/dev/null; }
type_to() { tmux -L "$sock" send-keys -t "$1" "${@:2}"; }
# The ssh client of player NAME.
client_of() { pgrep -P "$(tmux -L "$sock" display -p -t "$1" '#{pane_pid}')" -x ssh; }

wait_for_text() {  # NAME TEXT SECONDS
  local deadline=$((SECONDS + $3))
  until screen_of "$1" | grep -qF -- "$2"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# A question not answered yet: nothing typed after its question mark, where
# the line ends or the picture beside the text begins (blocks, not ASCII).
unanswered='\? *($|[^ -~])'

# Answers what player NAME is asked (the quiz 0, credit j, a loan 10) until
# its screen shows TEXT: a round without a fixed clock may ask any of them
# before the repayment window or the continue question.
advance_to() {  # NAME TEXT SECONDS
  local deadline=$((SECONDS + $3)) line answered=0
  until screen_of "$1" | grep -qF -- "$2"; do
    [ $SECONDS -ge $deadline ] && return 1
    if [ $answered -lt $SECONDS ]; then
      line=$(screen_of "$1" | grep -E "(jetzt|\(j/n\)|leihen)$unanswered" | head -1)
      case $line in
        *jetzt\?*) type_to "$1" 0 Enter; answered=$((SECONDS + 1)) ;;
        *\(j/n\)\?*) type_to "$1" j Enter; answered=$((SECONDS + 1)) ;;
        *leihen\?*) type_to "$1" 10 Enter; answered=$((SECONDS + 1)) ;;
      esac
    fi
    sleep 0.1
  done
}

# The games this check's sshd started, by their program's path as well as
# the account: a uid given again soon after another run on this machine
# removed its account can still own that run's last games.
games_of_account() { pgrep -u "$user" -f "^$program( |$)"; }
# How many of the given processes still run (zombies waiting to be reaped are gone).
count_live() {  # PID...
  local n=0 pid
  for pid; do
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" = Z ] || n=$((n + 1))
  done
  echo $n
}
games_running() { count_live $(games_of_account); }
# Waits up to SECONDS until COUNT games run, read three times in a row a
# fifth of a second apart: a single read can meet the moment other games
# exit and miss some that still run.
games_settle_at() {  # COUNT SECONDS
  local deadline=$((SECONDS + $2)) same=0
  while [ $SECONDS -lt $deadline ]; do
    if [ "$(games_running)" = "$1" ]; then
      same=$((same + 1))
      [ $same -ge 3 ] && return 0
    else
      same=0
    fi
    sleep 0.2
  done
  return 1
}
processes_of_account() { count_live $(ps -u "$user" -o pid= 2>/dev/null); }

# Plays one round in each named player waiting at the goal question: the goal
# 40, an answer to whatever is asked (the quiz 0, credit and going on n), and
# a key for the last screen. Fails unless every client ends with status 0.
play_rounds() {  # SECONDS NAME...
  local deadline=$((SECONDS + $1)) name line
  shift
  declare -A finished=() sent=()
  for name in "$@"; do type_to "$name" 40 Enter; done
  while [ ${#finished[@]} -lt $# ]; do
    if [ $SECONDS -ge $deadline ]; then
      for name in "$@"; do
        [ -n "${finished[$name]:-}" ] || { echo "--- $name, title '$(title_of "$name")':"; screen_of "$name" | grep -v '^ *$' | head -5; } >&2
      done
      arcade_fail "the rounds did not end within the time: ${!finished[*]} of $* ended"
    fi
    for name in "$@"; do
      [ -n "${finished[$name]:-}" ] && continue
      if [ -f "$root/$name.exit" ]; then
        [ "$(cat "$root/$name.exit")" = 0 ] || arcade_fail "$name: the client ended with status $(cat "$root/$name.exit")"
        finished[$name]=1
        continue
      fi
      # One answer a second at most: the screen may still show the question
      # for a moment after the answer was typed.
      [ "${sent[$name]:-0}" -ge $SECONDS ] && continue
      if title_of "$name" | grep -q 'Spielende'; then
        type_to "$name" Space
      else
        line=$(screen_of "$name" | grep -E "(jetzt|weitermachen|\(j/n\))$unanswered" | head -1)
        case $line in
          *jetzt\?*) type_to "$name" 0 Enter ;;
          *\?*) type_to "$name" n Enter ;;
          *) continue ;;
        esac
      fi
      sent[$name]=$((SECONDS + 1))
    done
    sleep 0.2
  done
}
