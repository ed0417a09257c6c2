#!/bin/sh
# How much CPU zvklog uses while it waits for a key on the operating screen,
# with its clock running: runs it in a tmux pane of its own, takes a
# station's previous setup with Ctrl+J, waits (10 s unless given) and reads
# the process's CPU time from /proc.
# Usage: bench/wait_cpu.sh [path/to/zvklog] [seconds]
set -eu
binary=$(realpath "${1:-build/zvklog}")
seconds=${2:-10}
work=$(mktemp -d)
trap 'tmux -S "$work/socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/station"
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cp "$source_dir/data/"* "$work/station/"
# A station that has run before: its settings (no keying port) and a log
# header complete enough for Ctrl+Enter to take the whole previous setup.
printf 'Q1OWN\r\n41171\r\nZVK-42\r\nT1914025100\r\n' >"$work/station/ZVK-TEST.ini"
printf '%s\r\n' 'START-OF-LOG: 2.0' 'CALLSIGN: Q1OWN' 'ZVK-NUMBER: 42' 'CATEGORY: SOAB-HP' \
  'NAME: Test Operator' 'E-MAIL: q1own@example.org' 'ADDRESS: Main Street 1' >"$work/station/Q1OWN.LOG"
tmux -S "$work/socket" -f /dev/null new-session -d -x 80 -y 25 \
  "cd '$work/station' && TERM=tmux-256color exec '$binary'"
tmux -S "$work/socket" set-option -g status off
pid=$(tmux -S "$work/socket" display-message -p '#{pane_pid}')
# CPU time in nanoseconds of all the process's threads (the keyboard reads
# the terminal on a thread of its own): schedstat counts them exactly, stat
# in clock ticks.
cpu_ns() {
  if [ -r "/proc/$pid/schedstat" ]; then
    cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'
  else
    cat /proc/"$pid"/task/*/stat | awk -v hz="$(getconf CLK_TCK)" '{ sum += ($14 + $15) * 1e9 / hz } END { print sum }'
  fi
}
tmux -S "$work/socket" send-keys C-j
for _ in $(seq 100); do
  tmux -S "$work/socket" capture-pane -p | grep -q 'Alt+H = HELP' && break
  sleep 0.1
done
tmux -S "$work/socket" capture-pane -p | grep -q 'Alt+H = HELP' || { echo "the operating screen did not come" >&2; exit 2; }
sleep 1
before=$(cpu_ns)
sleep "$seconds"
after=$(cpu_ns)
tmux -S "$work/socket" send-keys M-x
awk -v b="$before" -v a="$after" -v s="$seconds" 'BEGIN {
  cpu = (a - b) / 1e9
  printf "zvklog waiting %d s for a key on the operating screen: %.6f s of CPU, %.4f %% of a core (limit 0.1 %%)\n", s, cpu, 100 * cpu / s
  exit (100 * cpu / s < 0.1) ? 0 : 1
}'
