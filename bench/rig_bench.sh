#!/bin/sh
# The radio's cost and speed: zvklog on the operating screen with rigctld
# (hamlib's dummy radio, on a loopback port of its own) as ZVKLOG_RIG.
# 1. CPU of zvklog while the radio is connected and idle, the five polls a
#    second included (all threads, from /proc), over the given seconds.
# 2. The time from a VFO change (rigctl F returning) to the new frequency on
#    zvklog's screen, over the given rounds between 14 and 21 MHz; the
#    screen is read with tmux capture-pane, whose own time is included.
# 3. CPU of zvklog and of its own rigctld child (MODEL:DEVICE, hamlib's
#    dummy radio) while idle, over the given seconds.
# 4. Line noise on the CAT port for the flood's seconds (0: none): the
#    end-to-end test of the flood run that long (a pty fed random bytes as
#    fast as it takes them, ZVKLOG_RIG=3073:/dev/pts/N:19200); zvklog logs
#    and keys meanwhile, and the test reports zvklog's CPU, its children's,
#    how many children it started and what it logged and keyed.
# Usage: bench/rig_bench.sh [path/to/zvklog] [seconds] [rounds] [flood seconds]
set -eu
binary=$(realpath "${1:-build/zvklog}")
seconds=${2:-20}
rounds=${3:-40}
flood_seconds=${4:-60}
work=$(mktemp -d)
# A loopback port that no rigctld answers on yet.
rig() { rigctl -m 2 -r "127.0.0.1:$port" "$@"; }
port=$(shuf -i 20000-60000 -n 1)
while rig f >/dev/null 2>&1; do port=$(shuf -i 20000-60000 -n 1); done
rigctld -m 1 -T 127.0.0.1 -t "$port" 2>/dev/null &
rigctld_pid=$!
own_work=$(mktemp -d)
trap 'tmux -S "$work/socket" kill-server 2>/dev/null || true; tmux -S "$own_work/socket" kill-server 2>/dev/null || true
  kill $rigctld_pid 2>/dev/null || true; rm -rf "$work" "$own_work"' EXIT
for _ in $(seq 50); do rig f >/dev/null 2>&1 && break; sleep 0.1; done
rig M CW 500
rig F 14025000
. "$(dirname "$0")/operating_pane.sh"
start_operating_pane "$binary" "$work" "ZVKLOG_RIG=rigctld:127.0.0.1:$port"
shown() { pane_tmux capture-pane -p | head -1 | grep -q "$1"; }
take_previous_setup
for _ in $(seq 100); do shown 14025 && break; sleep 0.1; done
shown 14025 || { echo "the radio's frequency did not come" >&2; exit 2; }
# CPU of zvklog and of the rigctld given over the seconds, after a second
# to settle, each in per cent of a core.
idle_cpu() {
  sleep 1
  before=$(cpu_ns "$pid")
  rigctld_before=$(cpu_ns "$2")
  sleep "$seconds"
  after=$(cpu_ns "$pid")
  rigctld_after=$(cpu_ns "$2")
  awk -v what="$1" -v b="$before" -v a="$after" -v rb="$rigctld_before" -v ra="$rigctld_after" -v s="$seconds" 'BEGIN {
    printf "%s, idle %d s: zvklog %.4f %% of a core (target under 0.2 %%), rigctld %.4f %%\n",
      what, s, 100 * (a - b) / 1e9 / s, 100 * (ra - rb) / 1e9 / s
  }'
}
idle_cpu "A running rigctld (rigctld:HOST:PORT)" "$rigctld_pid"

# VFO change to screen.
now_ms() { date +%s%3N; }
: >"$work/latencies"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then hertz=21025000; shown_text=21025; else hertz=14025000; shown_text=14025; fi
  rig F "$hertz"
  start=$(now_ms)
  while ! shown "$shown_text"; do :; done
  echo $(($(now_ms) - start)) >>"$work/latencies"
  # A random phase against the poll for the next round.
  sleep 0.$(( (round * 37) % 10 ))
done
pane_tmux send-keys M-x
sort -n "$work/latencies" | awk '{ v[NR] = $1; sum += $1 } END {
  printf "VFO change to the band shown, %d rounds: median %d ms, mean %.0f ms, 90th percentile %d ms, max %d ms\n",
    NR, v[int((NR + 1) / 2)], sum / NR, v[int(NR * 0.9 + 0.5)], v[NR]
}'

# The own rigctld child, idle: the dummy radio with the pane's own terminal
# as its "CAT port" (the dummy does not read it).
kill $rigctld_pid 2>/dev/null || true
start_operating_pane "$binary" "$own_work" 'ZVKLOG_RIG=1:$(tty)'
take_previous_setup
child=""
for _ in $(seq 100); do
  child=$(pgrep -P "$pid" -x rigctld || true)
  [ -n "$child" ] && break
  sleep 0.1
done
[ -n "$child" ] || { echo "zvklog started no rigctld" >&2; exit 2; }
idle_cpu "Its own rigctld child (MODEL:DEVICE)" "$child"
pane_tmux send-keys M-x

if [ "$flood_seconds" -gt 0 ]; then
  ZVKLOG_CAT_FLOOD_SECONDS=$flood_seconds "$(dirname "$binary")/zvk_e2e_tests" \
    --gtest_filter=Rig.LineNoiseOnTheCatPortCostsTheChildNotZvklog | grep -E "CAT flood|OK|FAILED"
fi
