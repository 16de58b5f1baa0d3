#!/usr/bin/env python3
"""First frame of two programs, side by side in one run.

Each start gets a pseudo-terminal of 80 x 25 of its own. The child notes
CLOCK_MONOTONIC just before it execs the program and hands it over a pipe;
the program, started with ZANDRIFT_BENCH_FIRST_FRAME=FILE, writes the same
clock into FILE once its first frame is on the terminal. The two programs
take turns, so a busy moment of the machine falls on both alike.

Usage: first_frame.py RUNS LIMIT NAME=PROGRAM NAME=PROGRAM
Prints the median and quartiles of each, the ratio of the medians (first over
second) and the median of the ratios of the starts taken in turn; exits with
1 when the ratio of the medians is above LIMIT.
"""
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
FRAME_WAIT_SECONDS = 5.0


def first_frame_ms(program, frame_file):
    if os.path.exists(frame_file):
        os.unlink(frame_file)
    start_read, start_write = os.pipe()
    pid, master = pty.fork()
    if pid == 0:
        os.close(start_read)
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8",
                   ZANDRIFT_BENCH_FIRST_FRAME=frame_file)
        env.pop("LC_ALL", None)
        os.write(start_write, str(time.monotonic_ns()).encode())
        os.close(start_write)
        os.execve(program, [program], env)
    os.close(start_write)
    start = int(os.read(start_read, 64))
    os.close(start_read)
    # The output is read as it comes, so the program never waits on a full pty.
    deadline = time.monotonic() + FRAME_WAIT_SECONDS
    while not (os.path.exists(frame_file) and os.path.getsize(frame_file) > 0):
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            sys.exit(f"{program}: no first frame within {FRAME_WAIT_SECONDS} s")
        ready, _, _ = select.select([master], [], [], 0.001)
        if ready:
            try:
                os.read(master, 65536)
            except OSError:
                pass
    with open(frame_file) as f:
        frame = int(f.read())
    os.kill(pid, signal.SIGTERM)
    while True:
        try:
            if not os.read(master, 65536):
                break
        except OSError:
            break
    os.waitpid(pid, 0)
    os.close(master)
    return (frame - start) / 1e6


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    runs, limit = int(sys.argv[1]), float(sys.argv[2])
    programs = [arg.split("=", 1) for arg in sys.argv[3:]]
    times = {name: [] for name, _ in programs}
    with tempfile.TemporaryDirectory() as work:
        frame_file = os.path.join(work, "frame")
        for name, program in programs:  # one start each to warm the caches
            first_frame_ms(program, frame_file)
        for _ in range(runs):
            for name, program in programs:
                times[name].append(first_frame_ms(program, frame_file))
    medians = []
    for name, _ in programs:
        q1, median, q3 = statistics.quantiles(times[name], n=4)
        medians.append(median)
        print(f"{name:>10}: median {median:6.2f} ms   quartiles {q1:6.2f} .. {q3:6.2f} ms"
              f"   ({runs} starts)")
    ratio = medians[0] / medians[1]
    first, second = (times[name] for name, _ in programs)
    paired = statistics.median(a / b for a, b in zip(first, second))
    print(f"{'ratio':>10}: {ratio:.2f} of the medians, {paired:.2f} the median of the pairs"
          f"   (target <= {limit})")
    return 0 if ratio <= limit else 1


if __name__ == "__main__":
    sys.exit(main())
