#!/usr/bin/env python3
"""Two positions of one station on a redis-server of the benchmark's own
(loopback, a free port, its own folder, persistence on), each zvklog in a
tmux pane of its own, and what the operator feels of the network:

- the time from Enter (Ctrl+Enter, which logs without sending) at A to
  the QSO in B's log file, which B writes on the pass that shows it: the
  median and the 99th percentile of many QSOs (target under 50 ms);
- the CPU a connected position uses while it waits for a key (target
  under 0.1 % of a core, as without the network);
- the time a position that starts late takes to catch up with 3000 QSOs:
  from taking the previous setup to its name shown in the log frame, which
  comes once the stream is read and the log rewritten (target under 1 s).

Usage: bench/station_net_bench.py [path/to/zvklog] [QSOs to time]
"""
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

ZVKLOG = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else "build/zvklog")
TIMED_QSOS = int(sys.argv[2]) if len(sys.argv) > 2 else 200
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
CATCH_UP_QSOS = 3000
IDLE_SECONDS = 10


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(test, timeout=20.0, step=0.0002):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if test():
            return True
        time.sleep(step)
    return False


class Pane:
    def __init__(self, work, name, net):
        self.socket = os.path.join(work, "tmux-" + name)
        self.folder = os.path.join(work, name)
        os.mkdir(self.folder)
        for entry in os.listdir(DATA):
            shutil.copy(os.path.join(DATA, entry), self.folder)
        with open(os.path.join(self.folder, "ZVK-TEST.ini"), "w", newline="") as f:
            f.write("Q1OWN\r\n41171\r\n001\r\nT1914025100\r\n")
        with open(os.path.join(self.folder, "Q1OWN.LOG"), "w", newline="") as f:
            f.write("".join(line + "\r\n" for line in (
                "START-OF-LOG: 2.0", "CALLSIGN: Q1OWN", "CATEGORY: MOST", "NAME: Test Operator",
                "E-MAIL: q1own@example.org", "ADDRESS: Main Street 1")))
        command = (f"cd '{self.folder}' && exec env TERM=tmux-256color ZVKLOG_NET={net} "
                   f"ZVKLOG_POSITION={name} '{ZVKLOG}'")
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", command)
        self.tmux("set-option", "-g", "status", "off")
        self.pid = int(self.tmux("display-message", "-p", "#{pane_pid}").strip())
        self.name = name

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-S", self.socket, *arguments], check=True, capture_output=True,
                              text=True).stdout

    def keys(self, *keys):
        self.tmux("send-keys", *keys)

    def shows(self, text):
        return text in self.tmux("capture-pane", "-p")

    def start(self):
        """Takes the previous setup; the time until the position is ready."""
        if not wait_for(lambda: self.shows("CTRL+ENTER for previous setup"), step=0.01):
            sys.exit(f"{self.name}: no Station dialog")
        started = time.monotonic()
        self.keys("C-j")
        if not wait_for(lambda: self.shows("═ " + self.name + " ═"), step=0.005):
            sys.exit(f"{self.name}: not ready:\n" + self.tmux("capture-pane", "-p"))
        return time.monotonic() - started

    def log_size(self):
        return os.stat(os.path.join(self.folder, "Q1OWN.LOG")).st_size

    def cpu_seconds(self):
        total = 0
        for task in os.listdir(f"/proc/{self.pid}/task"):
            with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total / 1e9

    def stop(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True)


def call_of(n):
    return "DL" + str(1 + n // 17576 % 8) + "".join(chr(65 + n // 26 ** k % 26) for k in (2, 1, 0))


def main():
    work = tempfile.mkdtemp(prefix="zvk-net-bench-")
    port = free_port()
    redis_dir = os.path.join(work, "redis")
    os.mkdir(redis_dir)
    server = subprocess.Popen(
        ["redis-server", "--port", str(port), "--bind", "127.0.0.1", "--dir", redis_dir, "--appendonly", "yes",
         "--save", "", "--daemonize", "no"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    panes = []
    try:
        if not wait_for(lambda: subprocess.run(["redis-cli", "-p", str(port), "ping"], capture_output=True,
                                               text=True).stdout.strip() == "PONG", step=0.02):
            sys.exit("redis-server did not answer")
        net = f"redis://127.0.0.1:{port}/M4ST"
        a, b = Pane(work, "A", net), Pane(work, "B", net)
        panes += [a, b]
        a.start()
        b.start()

        latencies = []
        for n in range(TIMED_QSOS):
            a.keys(call_of(n), "Tab", str(100 + n % 900))
            time.sleep(0.05)  # A has taken the typing before the timed key
            before = b.log_size()
            started = time.monotonic()
            a.keys("C-j")
            if not wait_for(lambda: b.log_size() > before, timeout=5):
                sys.exit(f"QSO {n} did not reach B")
            latencies.append(time.monotonic() - started)
        if not wait_for(lambda: b.shows(call_of(TIMED_QSOS - 1)), timeout=5, step=0.01):
            sys.exit("B does not show the last QSO")
        latencies.sort()
        median = statistics.median(latencies) * 1000
        p99 = latencies[min(len(latencies) - 1, int(len(latencies) * 0.99))] * 1000
        print(f"Enter at A to the QSO at B, {len(latencies)} QSOs on loopback: median {median:.2f} ms, "
              f"99th percentile {p99:.2f} ms (target under 50 ms)")

        time.sleep(1)
        cpu_before = b.cpu_seconds()
        time.sleep(IDLE_SECONDS)
        idle = (b.cpu_seconds() - cpu_before) / IDLE_SECONDS * 100
        print(f"a connected position waiting {IDLE_SECONDS} s for a key: {idle:.4f} % of a core (target under 0.1 %)")

        # The stream grows to 3000 QSOs; a third position starts late.
        commands = "".join(
            f"XADD zvklog:M4ST:log * e zvk1|add|C{n % 4}|{n + 1}|C{n % 4}/{n + 1}|2026-12-31|{1 + n % 6}|1|1200|"
            f"{call_of(100000 + n)}|{n % 999 + 1:03d}|{n % 900 + 100}|\r\n"
            for n in range(CATCH_UP_QSOS - TIMED_QSOS))
        subprocess.run(["redis-cli", "-p", str(port), "--pipe"], input=commands, text=True, check=True,
                       capture_output=True)
        c = Pane(work, "C", net)
        panes.append(c)
        seconds = c.start()
        with open(os.path.join(c.folder, "Q1OWN.LOG")) as f:
            held = sum(1 for line in f if line.startswith("QSO:"))
        print(f"a position starting late catches up with {held} QSOs in {seconds:.3f} s (target under 1 s)")
        ok = p99 < 50 and idle < 0.1 and seconds < 1 and held == CATCH_UP_QSOS
    finally:
        for pane in panes:
            pane.stop()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
