#!/usr/bin/env bash
# The real zvklog started in tmux with a 3000-QSO log and a 5000-station
# list: how long it takes from the Ctrl+Enter that takes the previous setup
# to the operating screen, and how many bytes the terminal gets meanwhile.
# script(1) stands between tmux and zvklog and stamps every read of input
# and every chunk of output. ZVK_WRAP runs zvklog under another tool.
#   bench/startup_terminal.sh BUILD/zvklog [RUNS]
#   ZVK_WRAP="strace -f -c -o counts.txt" bench/startup_terminal.sh BUILD/zvklog 1
set -euo pipefail

binary="$(realpath "$1")"
runs="${2:-5}"
work="$(mktemp -d)"
session="zvk-startup-bench-$$"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT

crlf() { sed 's/$/\r/'; }

{
  printf '%s\n' RA3ABC 41172 003 T1914025100
} | crlf >"$work/ZVK-TEST.ini"
printf '%s\n' "5 DL,DA" "2 G,M" | crlf >"$work/DXCC.lst"
# Members Q1AAA .. with numbers 1 to 1000, the rest without.
awk 'BEGIN {
  for (n = 0; n < 5000; n++) {
    call = sprintf("Q%dA%c%c%c", n % 10, 65 + int(n / 676) % 26, 65 + int(n / 26) % 26, 65 + n % 26);
    if (n % 5 == 0) printf "%-10s%d\n", call, n % 1000 + 1; else print call;
  }
}' | crlf >"$work/Stns.lst"
{
  printf '%s\n' "START-OF-LOG: 2.0" "CREATED-BY: NOVALT software" "CONTEST: ZVK CONTEST" \
    "CALLSIGN: RA3ABC" "ZVK-NUMBER: " "SECTION (RDA): MO-12" "CATEGORY: SOAB-LP" \
    "NAME: Ivan Petrov" "E-MAIL: ra3abc@example.org" "ADDRESS: Lenina 1" "ADDRESS: Moscow" \
    "ADDRESS: " "CLUB: " "EQUIPMENT: " "ANTENNAE: " "SOAPBOX: "
  awk 'BEGIN {
    for (n = 0; n < 3000; n++) {
      call = sprintf("DL%d%c%c%c", n % 10, 65 + int(n / 676) % 26, 65 + int(n / 26) % 26, 65 + n % 26);
      band = substr("1800 3500 7000 1400021000280001", (n % 6) * 5 + 1, 5);
      mode = n % 2 ? "PH" : "CW";
      rcvd = n % 3 == 0 ? sprintf("ZVK-%d", n % 1000 + 1) : sprintf("%03d", n % 900 + 100);
      printf "QSO: %5s %s 2026-12-31 %02d%02d %-11s  599 %-8s %-11s  599 %-8s   5      \n", \
        band, mode, int(n / 60) % 24, n % 60, "RA3ABC", sprintf("%03d", n % 999 + 1), call, rcvd;
    }
  }'
} | crlf >"$work/RA3ABC.LOG"
cp "$work/RA3ABC.LOG" "$work/RA3ABC.LOG.orig"

wait_for() {  # text, seconds
  local deadline=$((SECONDS + $2))
  until tmux capture-pane -p -t "$session" 2>/dev/null | grep -qF "$1"; do
    [ $SECONDS -lt $deadline ] || { echo "timed out waiting for: $1" >&2; return 1; }
    sleep 0.05
  done
}

for run in $(seq "$runs"); do
  cp "$work/RA3ABC.LOG.orig" "$work/RA3ABC.LOG"
  rm -f "$work"/RA3ABC.BAK "$work"/RA3ABC.SUM "$work/timing" "$work/in" "$work/out"
  tmux new-session -d -s "$session" -x 80 -y 25 -c "$work" \
    "TERM=tmux-256color script -q -E never --log-in in --log-out out --log-timing timing -c '${ZVK_WRAP:-} $binary'"
  wait_for "CTRL+ENTER for previous setup" 10
  tmux send-keys -t "$session" C-j
  wait_for "RA3ABC log:" 20
  sleep 0.3
  # Quit as the operator does, so that a tool wrapped around zvklog
  # (ZVK_WRAP, for example strace -c) ends normally too.
  tmux send-keys -t "$session" M-x
  wait_for "Do you really want to quit?" 10
  tmux send-keys -t "$session" y
  while tmux has-session -t "$session" 2>/dev/null; do sleep 0.05; done
  # The timing file: type, seconds since the previous entry, bytes. The
  # first input entry after the dialog is up is the Ctrl+Enter; the start-up
  # ends with the last output chunk before output pauses for 100 ms.
  awk -v run="$run" '
    { t += $2 }
    $1 == "I" && !started { started = 1; t0 = t; next }
    started && $1 == "O" && !done {
      if (seen && t - last > 0.1) { done = 1; next }
      bytes += $3; chunks++; last = t; seen = 1
    }
    END { printf "run %d: %.1f ms to the operating screen, %d bytes in %d chunks\n", run, (last - t0) * 1000, bytes, chunks }
  ' "$work/timing"
done
