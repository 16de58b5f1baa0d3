#!/usr/bin/env bash
# Runs the unit tests of a build made with the sanitizers in SHARDS (2)
# processes side by side and prints each shard's log without the lines of the
# tests that passed. A suite whose name ends in ExhaustiveTest is left to the
# ordinary build: under the sanitizers it would take most of the run.
#
# The last line counts the tests. A test that a crash in its shard kept from
# finishing counts as failed: failed = tests selected - tests passed. With
# TEST_RESULTS set, the counts are also appended to that file as one line
# "PASSED FAILED sanitized-unit-tests" (make test adds them up).
#
#   tests/run_sanitized_unit_tests.sh BUILD_DIR [SHARDS]
set -uo pipefail

build=$(cd "${1:?usage: run_sanitized_unit_tests.sh BUILD_DIR [SHARDS]}" && pwd) || exit 1
shards=${2:-2}
filter='-*ExhaustiveTest.*'
binary=$build/tests/zandrift_tests
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# --gtest_list_tests prints "Suite." and then each of its tests indented.
if ! listing=$("$binary" --gtest_list_tests --gtest_filter="$filter"); then
  echo "$binary cannot list its tests"
  if [[ -n ${TEST_RESULTS:-} ]]; then echo "0 1 sanitized-unit-tests" >>"$TEST_RESULTS"; fi
  exit 1
fi
selected=$(grep -c '^  ' <<<"$listing")

# xargs starts the shards: a shell's background job would ignore SIGINT and
# SIGQUIT, which the signal tests send.
export binary filter logs
seq 0 $((shards - 1)) | GTEST_TOTAL_SHARDS=$shards xargs -P "$shards" -I{} sh -c \
  'cd "$(dirname "$binary")" &&
   GTEST_SHARD_INDEX={} "$binary" --gtest_filter="$filter" >"$logs/shard{}.log" 2>&1'

passed=0
for ((shard = 0; shard < shards; shard++)); do
  log=$logs/shard$shard.log
  grep -v -e '^\[ RUN      \]' -e '^\[       OK \]' -e '^\[----------\]' -e '^$' "$log"
  passed=$((passed + $(grep -c '^\[       OK \]' "$log")))
done
failed=$((selected - passed))

if [[ -n ${TEST_RESULTS:-} ]]; then echo "$passed $failed sanitized-unit-tests" >>"$TEST_RESULTS"; fi
echo "sanitized unit tests: $passed of $selected passed"
[[ $failed -eq 0 ]]
