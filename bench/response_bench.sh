#!/bin/sh
# The response of an order-13 design at 10,001 frequencies: the whole
# `zandrift response` process against ngspice's AC analysis of the same deck
# over the same frequencies, each writing its numbers to a file, timed in
# this one run (median of 7 starts each, interleaved); then the in-process
# time per point of the analysis alone.
# Usage: bench/response_bench.sh [build/zandrift]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
arg=${1:-$root/build/zandrift}
program=$(cd "$(dirname "$arg")" && pwd)/$(basename "$arg")
build=$(dirname "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$program" design -f t -n 13 -r 0.5 --fc 1MHz --form c -o T13.CIR
node=$(awk '$1 == "RLOAD" { print ($2 == "0" ? $3 : $2) }' T13.CIR)
# Four decades at 2500 points a decade. ngspice's decade sweep also takes
# one step past 100 MHz, so it analyses 10,002 frequencies.
printf 'ac dec 2500 1e4 1e8\nwrdata spice.out v(%s)\nquit\n' "$node" > ac.ngcmd

python3 - "$program" <<'PY'
import statistics, subprocess, sys, time
program = sys.argv[1]
runs = 7
ours_cmd = [program, "response", "T13.CIR", "--format", "csv", "--from", "10k", "--to", "100MHz",
            "--points", "10001"]
def ours():
    with open("ours.csv", "w") as out:
        subprocess.run(ours_cmd, stdout=out, check=True)
def spice():
    with open("ac.ngcmd") as script:
        subprocess.run(["ngspice", "-n", "-p", "T13.CIR"], stdin=script, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
times = {ours: [], spice: []}
for _ in range(runs):
    for f in (ours, spice):
        start = time.perf_counter()
        f()
        times[f].append(time.perf_counter() - start)
o, s = statistics.median(times[ours]), statistics.median(times[spice])
rows = sum(1 for line in open("ours.csv") if line[0].isdigit())
spice_rows = sum(1 for line in open("spice.out"))
print("order-13 Tchebychev deck, 10 kHz to 100 MHz, whole processes (median of %d)" % runs)
print("  zandrift response --format csv: %5d points %7.1f ms" % (rows, o * 1e3))
print("  ngspice -p, ac dec + wrdata:    %5d points %7.1f ms" % (spice_rows, s * 1e3))
print("  ngspice / zandrift: %.1f x (target >= 20)" % (s / o))
PY

flags="-std=c++20 -O2 -ffp-contract=off -fno-fast-math"
case $(uname -m) in x86_64|amd64) flags="$flags -mfpmath=sse -msse2" ;; esac
${CXX:-g++} $flags -I"$root/src" "$here/response_point_bench.cpp" \
  "$build/libzandrift_filter.a" "$build/libzandrift_text.a" "$build/libzandrift_platform.a" \
  -pthread -o point_bench
./point_bench
