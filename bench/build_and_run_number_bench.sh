#!/bin/sh
# Builds the number rendering bench against the sources, with the project's
# optimisation and floating-point flags, and runs it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${TMPDIR:-/tmp}/number_rendering_bench
flags="-std=c++20 -O2 -ffp-contract=off -fno-fast-math"
case $(uname -m) in x86_64|amd64) flags="$flags -mfpmath=sse -msse2" ;; esac
# Compilers that lack it for C++ refuse the option; SSE math has no excess
# precision to remove anyway.
if echo 'int main(){}' | ${CXX:-g++} -x c++ -fexcess-precision=standard -o /dev/null - 2>/dev/null; then
  flags="$flags -fexcess-precision=standard"
fi
${CXX:-g++} $flags -I"$root/src" -I"$root/tests" \
  "$here/number_rendering_bench.cpp" \
  "$root/src/text/decimal_digits.cpp" \
  "$root/src/text/number_text.cpp" \
  "$root/src/text/field_template.cpp" \
  -o "$out"
"$out"
