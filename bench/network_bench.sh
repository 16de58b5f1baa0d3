#!/bin/sh
# Decks that are not small ladders, each at 201 frequencies: the whole
# `zandrift response` process against ngspice's AC analysis of the same deck
# over the same frequencies, each writing its numbers to a file, timed in
# this one run (median of 5 starts each, taken in turns):
#   - a grid of 40 x 50 nodes (2,000), resistors between neighbours and a
#     capacitor from each node to ground: no chain, so the sparse LU;
#   - an RC ladder of 100,000 elements (50,000 sections): the chain path.
# The cutoff is given (--fc), so the time is that of the points and the
# readout, not of a search for the half-power frequency.
# Usage: bench/network_bench.sh [build/zandrift]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
arg=${1:-$root/build/zandrift}
program=$(cd "$(dirname "$arg")" && pwd)/$(basename "$arg")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - "$program" <<'PY'
import math, statistics, subprocess, sys, time
program = sys.argv[1]
runs = 5

def grid_deck(rows, columns):
    node = lambda r, c: 1 + r * columns + c
    lines = ["grid %d x %d" % (rows, columns), "RGEN 1 0 50", "IGEN 0 1 AC 1"]
    k = 0
    for r in range(rows):
        for c in range(columns):
            lines.append("C%d %d 0 10p" % (node(r, c), node(r, c)))
            if c + 1 < columns:
                k += 1
                lines.append("RH%d %d %d 10" % (k, node(r, c), node(r, c + 1)))
            if r + 1 < rows:
                k += 1
                lines.append("RV%d %d %d 10" % (k, node(r, c), node(r + 1, c)))
    lines.append("RLOAD %d 0 50" % node(rows - 1, columns - 1))
    return "\n".join(lines) + "\n", node(rows - 1, columns - 1)

def rc_ladder(elements):
    lines = ["rc ladder of %d elements" % elements, "RGEN 1 0 50", "IGEN 0 1 AC 1"]
    node = 1
    for k in range(elements):
        if k % 2 == 0:
            lines.append("C%d %d 0 1p" % (k, node))
        else:
            lines.append("R%d %d %d 1m" % (k, node, node + 1))
            node += 1
    lines.append("RLOAD %d 0 50" % node)
    return "\n".join(lines) + "\n", node

decks = [("grid", grid_deck(40, 50), "1MEG", "10G", "300MEG"),
         ("ladder", rc_ladder(100000), "1MEG", "10G", "100MEG")]
for name, (text, out), start, stop, fc in decks:
    open(name + ".cir", "w").write(text)
    # 201 points over four decades: ngspice's decade sweep at 50 a decade.
    open(name + ".ngcmd", "w").write("set numdgt=12\nac dec 50 %s %s\nwrdata %s.spice v(%d)\nquit\n"
                                     % (start, stop, name, out))
    hz = lambda spice_value: spice_value.replace("MEG", "MHz").replace("G", "GHz")
    ours_cmd = [program, "response", name + ".cir", "--format", "csv", "--from", hz(start),
                "--to", hz(stop), "--points", "201", "--fc", hz(fc)]
    def ours():
        with open(name + ".csv", "w") as out_file:
            subprocess.run(ours_cmd, stdout=out_file, check=True)
    def spice():
        with open(name + ".ngcmd") as script:
            subprocess.run(["ngspice", "-n", "-p", name + ".cir"], stdin=script,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    times = {ours: [], spice: []}
    for _ in range(runs):
        for f in (ours, spice):
            begin = time.perf_counter()
            f()
            times[f].append(time.perf_counter() - begin)
    o, s = statistics.median(times[ours]), statistics.median(times[spice])
    rows = sum(1 for line in open(name + ".csv") if line[0].isdigit())
    spice_rows = sum(1 for line in open(name + ".spice"))
    # The gains agree where both analysed the same frequency.
    ours_gain = {}
    for line in open(name + ".csv"):
        if line[0].isdigit():
            f, g = line.split(",")[:2]
            ours_gain["%.6e" % float(f)] = float(g)
    worst = 0.0
    for line in open(name + ".spice"):
        f, re, im = map(float, line.split()[:3])
        key = "%.6e" % f
        if key in ours_gain:
            spice_gain = 10 * math.log10(4 * (re * re + im * im) / (50 * 50))
            worst = max(worst, abs(spice_gain - ours_gain[key]))
    print("%s deck (%d lines), whole processes (median of %d)" % (name, text.count("\n"), runs))
    print("  zandrift response --format csv: %4d points %8.1f ms" % (rows, o * 1e3))
    print("  ngspice -p, ac dec + wrdata:    %4d points %8.1f ms" % (spice_rows, s * 1e3))
    print("  ngspice / zandrift: %.2f x; largest gain difference %.2g dB" % (s / o, worst))
PY
