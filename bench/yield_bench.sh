#!/bin/sh
# The Monte Carlo yield of an order-13 ladder at 201 points and 10,000
# trials in-process (bench/yield_bench.cpp, also the sensitivities and the
# fit), against ngspice running the same number of trials of the same ladder
# in a .control loop that alters every L and C and runs the AC sweep per
# trial, timed in this one run (median of 3 ngspice runs).
# Usage: bench/yield_bench.sh [build]   (a build directory with the libraries)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

${CXX:-g++} -std=c++20 -O2 -ffp-contract=off -fno-fast-math -I"$root/src" "$here/yield_bench.cpp" \
  "$build/libzandrift_filter.a" "$build/libzandrift_text.a" "$build/libzandrift_platform.a" \
  -lpthread -o "$work/yield_bench"
"$work/yield_bench" "$work/mc.cir" 10000

python3 - "$work/mc.cir" <<'PY'
import statistics, subprocess, sys, time
times = []
for _ in range(3):
    start = time.perf_counter()
    run = subprocess.run(["ngspice", "-b", sys.argv[1]], capture_output=True, text=True, check=True)
    times.append(time.perf_counter() - start)
print(f"ngspice, 10000 trials of alter + ac: median {1e3 * statistics.median(times):.0f} ms "
      f"(runs {', '.join(f'{1e3 * t:.0f}' for t in times)} ms)")
PY
