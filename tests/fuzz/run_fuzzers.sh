#!/usr/bin/env bash
# Runs every libFuzzer target of this directory from a build made with
# ZANDRIFT_FUZZ=ON: first the inputs kept in <target>/regressions/, each once,
# then a fuzzing run of FUZZ_SECONDS (20) from the seed corpus in
# <target>/corpus, FUZZ_JOBS (2) targets at a time. A crash, hang, leak,
# sanitizer report or memory overrun fails the run, and the input that caused
# it is written to <target>/regressions/, to be kept there once the fault is
# mended. With TEST_RESULTS set, the number of targets that passed and failed
# is appended to that file as one line "PASSED FAILED fuzz-targets" (make test
# adds them up).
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

# One target: its kept inputs, then the timed run. Prints one line, and the
# end of the fuzzer's log when it fails.
run_target() {
  local target=$1
  local binary=$build/tests/fuzz/${target}_fuzz
  local regressions=$here/$target/regressions
  local corpus=$here/$target/corpus
  local log=$scratch/$target.log
  mkdir -p "$regressions" "$scratch/$target"
  local options=(-timeout=$hang_seconds -rss_limit_mb=$memory_mb
                 -max_len=${max_len[$target]:-4096} -artifact_prefix="$regressions/")

  local kept=() input
  for input in "$regressions"/*; do
    if [ -f "$input" ]; then kept+=("$input"); fi
  done
  if [ ${#kept[@]} -gt 0 ] && ! "$binary" "${options[@]}" "${kept[@]}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz $target: a kept regression input fails" >&2
    return 1
  fi

  # New inputs go to the scratch corpus; the seeds in the tree stay as they are.
  if ! "$binary" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
       "$scratch/$target" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz $target: failed; the input is in $regressions" >&2
    return 1
  fi
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz $target: $runs executions in $seconds s, ${#kept[@]} regression input(s) replayed"
}

# FUZZ_JOBS targets at a time (2: the cores of a small CI machine), each in
# its own process, its outcome in a file of its own.
jobs=${FUZZ_JOBS:-2}
running=0
for target in "${targets[@]}"; do
  (run_target "$target" > "$scratch/$target.out" 2>&1 && touch "$scratch/$target.ok") &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=()
for target in "${targets[@]}"; do
  cat "$scratch/$target.out"
  if [ ! -e "$scratch/$target.ok" ]; then failed+=("$target"); fi
done
if [ -n "${TEST_RESULTS:-}" ]; then
  echo "$((${#targets[@]} - ${#failed[@]})) ${#failed[@]} fuzz-targets" >>"$TEST_RESULTS"
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets failing: ${failed[*]}" >&2
  exit 1
fi
