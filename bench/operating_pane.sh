# Sourced by the whole-program benchmarks: zvklog in a tmux pane of its own
# (80x25, no status line) in a station folder that has run before, its
# settings with no keying port and a log header complete enough for Ctrl+J
# to take the whole previous setup.
#   start_operating_pane BINARY WORK [VARIABLE=VALUE ...]
# leaves the pane's process id in $pid; pane_tmux runs tmux on its server.
pane_tmux() { tmux -S "$pane_work/socket" "$@"; }

start_operating_pane() {
  pane_binary=$1
  pane_work=$2
  shift 2
  mkdir "$pane_work/station"
  cp "$(dirname "$0")/../data/"* "$pane_work/station/"
  printf 'Q1OWN\r\n41171\r\nZVK-42\r\nT1914025100\r\n' >"$pane_work/station/ZVK-TEST.ini"
  printf '%s\r\n' 'START-OF-LOG: 2.0' 'CALLSIGN: Q1OWN' 'ZVK-NUMBER: 42' 'CATEGORY: SOAB-HP' \
    'NAME: Test Operator' 'E-MAIL: q1own@example.org' 'ADDRESS: Main Street 1' >"$pane_work/station/Q1OWN.LOG"
  pane_tmux -f /dev/null new-session -d -x 80 -y 25 \
    "cd '$pane_work/station' && exec env $* TERM=tmux-256color '$pane_binary'"
  pane_tmux set-option -g status off
  pid=$(pane_tmux display-message -p '#{pane_pid}')
}

# CPU time in nanoseconds of all of a process's threads: schedstat counts
# them exactly, stat in clock ticks.
cpu_ns() {
  if [ -r "/proc/$1/schedstat" ]; then
    cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'
  else
    cat /proc/"$1"/task/*/stat | awk -v hz="$(getconf CLK_TCK)" '{ sum += ($14 + $15) * 1e9 / hz } END { print sum }'
  fi
}

# Ctrl+J once the station dialog offers the previous setup: a key typed
# before the dialog is up is dropped with the start-up's keys.
take_previous_setup() {
  for _ in $(seq 100); do
    pane_tmux capture-pane -p | grep -q 'CTRL+ENTER for previous setup' && break
    sleep 0.1
  done
  pane_tmux send-keys C-j
}
