# Sourced by the terminal's measure scripts: a private tmux server (80 x 25
# panes, no status line, TERM=tmux-256color inside) and a work folder, both
# gone when the script ends, and so is every process whose pid a script wrote
# to "$work/pid" or "$work/rpid" (a game under script(1) outlives the tmux
# server: script keeps its pty open). `t` runs a tmux command on that server.
tmux_bin=${SPIEL_TMUX:-tmux}
work=$(mktemp -d)
export LC_ALL=C.UTF-8
socket="$work/tmux.sock"
t() { "$tmux_bin" -S "$socket" "$@"; }
end_all() {
  local f
  for f in "$work/pid" "$work/rpid"; do [[ -s $f ]] && kill "$(cat "$f")" 2>/dev/null; done
  t kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap end_all EXIT
printf 'set -g status off\nset -g default-terminal tmux-256color\n' >"$work/tmux.conf"
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
