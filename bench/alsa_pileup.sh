#!/bin/sh
# The trainer's pile-up on a paced sound card with every core busy: a JACK
# server of its own (the dummy driver at 48 kHz in periods of 256, real-time
# as a user runs it for audio) with ALSA's jack plugin as the device, and
# BM_AlsaPileupCpuAndUnderruns with ZVK_BENCH_LOAD=1 for the given seconds
# (600 unless given). Prints the benchmark's CPU (the load's left out), the
# audio thread's and the busiest thread's, the underruns, and the xruns the
# server reported itself; exits 1 on an underrun. ZVK_BENCH_PLAIN=1 from the
# environment plays the device alone. The server ends on every way out.
# Usage: bench/alsa_pileup.sh [path/to/zvk_bench] [seconds]
set -eu
binary=$(realpath "${1:-build/zvk_bench}")
seconds=${2:-600}
server="zvkbench$$"
work=$(mktemp -d)
jackd_pid=""
bench_pid=""
stop() {
  [ -n "$bench_pid" ] && kill "$bench_pid" 2>/dev/null || true
  if [ -n "$jackd_pid" ]; then
    kill "$jackd_pid" 2>/dev/null || true
    wait "$jackd_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
export JACK_NO_AUDIO_RESERVATION=1 JACK_DEFAULT_SERVER="$server"
jackd -n "$server" -R -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
jack_wait -s "$server" -w -t 10 >/dev/null 2>&1 || { cat "$work/jackd.log" >&2; echo "jackd did not start" >&2; exit 2; }
echo "pcm.$server { type plug; slave.pcm { type jack; playback_ports { 0 system:playback_1 } } }" >"$work/asound.conf"
ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:$work/asound.conf" ZVK_BENCH_ALSA_DEVICE="$server" \
  ZVK_BENCH_SECONDS="$seconds" ZVK_BENCH_LOAD=1 \
  "$binary" --benchmark_filter=BM_AlsaPileupCpuAndUnderruns --benchmark_format=json >"$work/result.json" &
# In the background and waited for, so that a signal ends the run at once.
bench_pid=$!
wait "$bench_pid"
bench_pid=""
what="six voices, every band condition"
[ -n "${ZVK_BENCH_PLAIN:-}" ] && what="the device alone"
xruns=$(grep -ci 'xrun' "$work/jackd.log" || true)
grep -i 'xrun' "$work/jackd.log" | head -20 | sed 's/^/jackd: /' || true
awk -v what="$what" -v s="$seconds" -v xruns="$xruns" '
  /"cpu_percent"/ { gsub(/[",]/, ""); cpu = $2 }
  /"audio_thread_percent"/ { gsub(/[",]/, ""); audio = $2 }
  /"busiest_thread_percent"/ { gsub(/[",]/, ""); busiest = $2 }
  /"underruns"/ { gsub(/[",]/, ""); underruns = $2 }
  /"error_message"/ { sub(/^[^:]*: /, ""); error = $0 }
  END {
    if (error != "") { print "the benchmark failed: " error; exit 2 }
    printf "%s, %d s, every core busy: cpu_percent %.3f, audio_thread_percent %.3f, busiest_thread_percent %.3f, underruns %d, jackd xruns %d\n",
      what, s, cpu, audio, busiest, underruns, xruns
    exit underruns == 0 ? 0 : 1
  }' "$work/result.json"
