#!/bin/sh
# How much CPU zvklog uses while it waits for a key: runs it in a tmux pane
# of its own for a while (10 s unless given), then reads the process's CPU
# time from /proc. Usage: bench/wait_cpu.sh [path/to/zvklog] [seconds]
set -eu
binary=$(realpath "${1:-build/zvklog}")
seconds=${2:-10}
work=$(mktemp -d)
trap 'tmux -S "$work/socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/station"
tmux -S "$work/socket" -f /dev/null new-session -d -x 80 -y 25 \
  "cd '$work/station' && TERM=tmux-256color exec '$binary'"
tmux -S "$work/socket" set-option -g status off
pid=$(tmux -S "$work/socket" display-message -p '#{pane_pid}')
# CPU time in nanoseconds: schedstat counts them exactly, stat in clock ticks.
cpu_ns() {
  if [ -r "/proc/$pid/schedstat" ]; then
    awk '{ print $1 }' "/proc/$pid/schedstat"
  else
    awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) * 1e9 / hz }' "/proc/$pid/stat"
  fi
}
sleep 1  # start-up is not waiting
before=$(cpu_ns)
sleep "$seconds"
after=$(cpu_ns)
tmux -S "$work/socket" send-keys M-x
awk -v b="$before" -v a="$after" -v s="$seconds" 'BEGIN {
  cpu = (a - b) / 1e9
  printf "zvklog waiting %d s for a key: %.6f s of CPU, %.4f %% of a core (limit 0.1 %%)\n", s, cpu, 100 * cpu / s
  exit (100 * cpu / s < 0.1) ? 0 : 1
}'
