#!/usr/bin/env bash
# Runs every libFuzzer target of this directory from a build made with
# ZANDRIFT_FUZZ=ON: first the inputs kept in <target>/regressions/, each once,
# then a fuzzing run of FUZZ_SECONDS (20) from the seed corpus in
# <target>/corpus. A crash, hang, leak, sanitizer report or memory overrun
# fails the run, and the input that caused it is written to
# <target>/regressions/, to be kept there once the fault is mended.
#
#   tests/fuzz/run_fuzzers.sh BUILD_DIR [TARGET...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run_fuzzers.sh BUILD_DIR [TARGET...]}" && pwd)
shift
seconds=${FUZZ_SECONDS:-20}
hang_seconds=10
memory_mb=2048

# The longest input of each target: the session's stays below its file-size
# limit, the deck reader's spans more than one read of the channel.
declare -A max_len=([session]=512 [deck_reader]=16384)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$here"/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
  done
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The session target makes its private working directory here.
export TMPDIR=$scratch
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

failed=()
for target in "${targets[@]}"; do
  binary=$build/tests/fuzz/${target}_fuzz
  regressions=$here/$target/regressions
  corpus=$here/$target/corpus
  log=$scratch/$target.log
  mkdir -p "$regressions" "$scratch/$target"
  options=(-timeout=$hang_seconds -rss_limit_mb=$memory_mb
           -max_len=${max_len[$target]:-4096} -artifact_prefix="$regressions/")

  kept=()
  for input in "$regressions"/*; do
    if [ -f "$input" ]; then kept+=("$input"); fi
  done
  if [ ${#kept[@]} -gt 0 ]; then
    if ! "$binary" "${options[@]}" "${kept[@]}" >"$log" 2>&1; then
      tail -n 60 "$log"
      echo "fuzz $target: a kept regression input fails" >&2
      failed+=("$target")
      continue
    fi
  fi

  # New inputs go to the scratch corpus; the seeds in the tree stay as they are.
  if ! "$binary" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
       "$scratch/$target" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz $target: failed; the input is in $regressions" >&2
    failed+=("$target")
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz $target: $runs executions in ${seconds} s, ${#kept[@]} regression input(s) replayed"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failing: ${failed[*]}" >&2
  exit 1
fi
