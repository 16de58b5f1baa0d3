#!/bin/sh
# The memory and the speed of long responses:
#   1. the peak resident size (/usr/bin/time -v) of
#      `zandrift response -f b -n 13 --fc 1MHz --points 1000000` in each
#      format (and with --svg and --s2p beside the CSV), its output going to
#      /dev/null, side by side with the size of that output;   target < 64 MB
#   2. JSON against CSV at 10,001 points: whole processes writing to a file,
#      interleaved, median of 15 each;                          target <= 1.5 x
# With a second program (an earlier build) its figures are printed beside.
# Usage: bench/response_memory_bench.sh [build/zandrift [reference/zandrift]]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
program=$(realpath "${1:-$root/build/zandrift}")
reference=${2:+$(realpath "$2")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

design="response -f b -n 13 --fc 1MHz --points 1000000"
peak_mb() {  # program arguments...
  p=$1
  shift
  /usr/bin/time -v "$p" "$@" 2>time.txt >/dev/null || { echo "failed" && return; }
  awk '/Maximum resident set size/ { printf "%.1f MB", $NF / 1024 }' time.txt
}
echo "peak resident size, a million points ($design)"
for options in "--format csv" "--format json" "--format table" "--format plot" \
  "--format csv --svg out.svg --s2p out.s2p"; do
  # shellcheck disable=SC2086
  bytes=$("$program" $design $options | wc -c)
  # shellcheck disable=SC2086
  line=$(printf '  %-42s %7.1f MB out  %s' "$options" "$(echo "$bytes" | awk '{ print $1 / 1048576 }')" \
    "$(peak_mb "$program" $design $options)")
  if [ -n "$reference" ]; then
    # shellcheck disable=SC2086
    line="$line   (reference $(peak_mb "$reference" $design $options))"
  fi
  echo "$line"
done

python3 - "$program" "$reference" <<'PY'
import statistics, subprocess, sys, time
runs = 15
def timed(program):
    base = [program, "response", "-f", "b", "-n", "13", "--fc", "1MHz", "--points", "10001",
            "--format"]
    times = {"csv": [], "json": []}
    for _ in range(runs):
        for fmt in times:
            with open("out." + fmt, "w") as out:
                start = time.perf_counter()
                subprocess.run(base + [fmt], stdout=out, check=True)
                times[fmt].append(time.perf_counter() - start)
    return {f: statistics.median(t) for f, t in times.items()}
print("10,001 points, whole processes writing a file (median of %d)" % runs)
for name, program in (("program", sys.argv[1]), ("reference", sys.argv[2])):
    if not program:
        continue
    t = timed(program)
    print("  %-9s csv %6.1f ms  json %6.1f ms  json / csv %.2f (target <= 1.5)"
          % (name, t["csv"] * 1e3, t["json"] * 1e3, t["json"] / t["csv"]))
PY
