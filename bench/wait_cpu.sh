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
. "$(dirname "$0")/operating_pane.sh"
start_operating_pane "$binary" "$work"
# The keyboard reads the terminal on a thread of its own: all threads count.
take_previous_setup
for _ in $(seq 100); do
  tmux -S "$work/socket" capture-pane -p | grep -q 'Alt+H = HELP' && break
  sleep 0.1
done
tmux -S "$work/socket" capture-pane -p | grep -q 'Alt+H = HELP' || { echo "the operating screen did not come" >&2; exit 2; }
sleep 1
before=$(cpu_ns "$pid")
sleep "$seconds"
after=$(cpu_ns "$pid")
tmux -S "$work/socket" send-keys M-x
awk -v b="$before" -v a="$after" -v s="$seconds" 'BEGIN {
  cpu = (a - b) / 1e9
  printf "zvklog waiting %d s for a key on the operating screen: %.6f s of CPU, %.4f %% of a core (limit 0.1 %%)\n", s, cpu, 100 * cpu / s
  exit (100 * cpu / s < 0.1) ? 0 : 1
}'
