#!/usr/bin/env bash
# cmake --install of a built tree into a scratch DESTDIR: the program, the
# user guide and the manual page land where the manual page says, the manual
# page formats without a groff warning, and the installed program starts
# (refusing, as it must, when stdin is no terminal).
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 source=$2
prefix=/usr/local
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! out=$(DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" 2>&1); then
  echo "$out"
  fail "cmake --install failed"
fi
root=$stage$prefix

[[ -x $root/bin/zandrift ]] || fail "no program at bin/zandrift"
cmp -s "$root/share/doc/zandrift/ZANDRIFT.TXT" "$source/ZANDRIFT.TXT" ||
  fail "share/doc/zandrift/ZANDRIFT.TXT is missing or differs from the source"
cmp -s "$root/share/man/man1/zandrift.1" "$source/doc/zandrift.1" ||
  fail "share/man/man1/zandrift.1 is missing or differs from the source"
grep -qF 'share/doc/zandrift/ZANDRIFT.TXT' "$source/doc/zandrift.1" ||
  fail "the manual page does not name the installed user guide"

# -ww: every warning; -z: format only. Warnings go to stderr.
if [[ -f $root/share/man/man1/zandrift.1 ]]; then
  warnings=$(groff -man -Tutf8 -ww -z "$root/share/man/man1/zandrift.1" 2>&1)
  [[ -z $warnings ]] || fail "groff warns about the manual page: $warnings"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
    grep -q "^\.SH \"\?$section\"\?\$" "$root/share/man/man1/zandrift.1" ||
      fail "the manual page has no $section section"
  done
fi

if [[ -x $root/bin/zandrift ]]; then
  message=$("$root/bin/zandrift" < /dev/null 2>&1)
  status=$?
  [[ $status -eq 2 ]] || fail "the installed program ended with $status without a terminal, not 2"
  grep -q "terminal" <<< "$message" || fail "the installed program gave no reason: $message"
fi

[[ $failures -eq 0 ]] && echo "installed into DESTDIR: program, user guide, manual page"
exit "$failures"
