# Sourced by the terminal's measure scripts: a private tmux server (80 x 25
# panes, no status line, TERM=tmux-256color inside) and a work folder, both
# gone when the script ends. `t` runs a tmux command on that server.
tmux_bin=${SPIEL_TMUX:-tmux}
work=$(mktemp -d)
export LC_ALL=C.UTF-8
socket="$work/tmux.sock"
t() { "$tmux_bin" -S "$socket" "$@"; }
trap 't kill-server >/dev/null 2>&1; rm -rf "$work"' EXIT
printf 'set -g status off\nset -g default-terminal tmux-256color\n' >"$work/tmux.conf"
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
