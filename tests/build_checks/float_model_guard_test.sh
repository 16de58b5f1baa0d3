#!/usr/bin/env bash
# The floating-point guard of filter/single_precision.h: a translation unit
# that includes it compiles with the project's own floating-point flags and is
# refused, with the guard's message, under fast math and under x87 evaluation
# (FLT_EVAL_METHOD 2), the two ways a build would move the stored bits.
# Usage: float_model_guard_test.sh CXX SRC_DIR [project flags...]
set -uo pipefail
cxx=$1 src=$2
shift 2
project_flags=("$@")
failures=0

compile() {  # flags... -> compiler output; status of the compiler
  printf '#include "filter/single_precision.h"\n' |
    "$cxx" -std=c++20 -fsyntax-only -I"$src" "$@" -x c++ - 2>&1
}

if ! out=$(compile "${project_flags[@]}"); then
  echo "FAIL: the guard refuses the project's own flags (${project_flags[*]}):"
  echo "$out"
  failures=$((failures + 1))
fi

expect_refused() {  # message-pattern flags...
  local pattern=$1
  shift
  local out
  if out=$(compile "${project_flags[@]}" "$@"); then
    echo "FAIL: compiled with $*; the guard should have refused it"
    failures=$((failures + 1))
  elif ! grep -q -- "$pattern" <<< "$out"; then
    echo "FAIL: with $* the compiler failed, but not at the guard:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

expect_refused "without -ffast-math" -ffast-math
case $(uname -m) in
  x86_64 | i?86) expect_refused "FLT_EVAL_METHOD 0" -mfpmath=387 ;;
esac

[[ $failures -eq 0 ]] && echo "the floating-point guard holds"
exit "$failures"
