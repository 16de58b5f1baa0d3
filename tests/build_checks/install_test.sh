#!/usr/bin/env bash
# make install's installing step on a built tree, into a scratch DESTDIR: the
# program, the user guide, the manual page and the shell completions land where the manual page says,
# the manual page formats without a groff warning, the installed program is
# stripped of its debugging information (which the build tree keeps), reports
# the version of the one built, and starts (refusing, as it must, when stdin
# is no terminal).
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1 source=$2
prefix=/usr/local
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The make that runs this test passes its job server on; this make needs none.
if ! out=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source" --no-print-directory \
             install-built BUILD="$build" PREFIX="$prefix" DESTDIR="$stage" 2>&1); then
  echo "$out"
  fail "make install-built failed"
fi
root=$stage$prefix

[[ -x $root/bin/zandrift ]] || fail "no program at bin/zandrift"
cmp -s "$root/share/doc/zandrift/ZANDRIFT.TXT" "$source/ZANDRIFT.TXT" ||
  fail "share/doc/zandrift/ZANDRIFT.TXT is missing or differs from the source"
cmp -s "$root/share/man/man1/zandrift.1" "$source/doc/zandrift.1" ||
  fail "share/man/man1/zandrift.1 is missing or differs from the source"
# The shell completions are what the program writes for each shell.
for entry in bash:bash-completion/completions/zandrift zsh:zsh/site-functions/_zandrift \
             fish:fish/vendor_completions.d/zandrift.fish; do
  shell=${entry%%:*} file=$root/share/${entry#*:}
  cmp -s "$file" <("$build/zandrift" completion "$shell") ||
    fail "share/${entry#*:} is missing or differs from zandrift completion $shell"
done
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

# The sections a compiler writes for a debugger: .debug_*, and .zdebug_* when
# compressed.
debug_sections() { readelf -S -W "$1" | grep -oE '\.z?debug_[a-z_]+' | sort -u | tr '\n' ' '; }
if [[ -x $root/bin/zandrift ]]; then
  sections=$(debug_sections "$root/bin/zandrift")
  [[ -z $sections ]] || fail "the installed program keeps debugging sections: $sections"
  built_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  if [[ $built_type == Debug || $built_type == RelWithDebInfo ]]; then
    [[ $(debug_sections "$build/zandrift") == *.debug_info* ]] ||
      fail "the program in the build tree ($built_type) lost its debugging information"
  fi
  installed_version=$("$root/bin/zandrift" --version 2>&1) ||
    fail "the installed program's --version ended with $?"
  built_version=$("$build/zandrift" --version 2>&1)
  [[ $installed_version == "$built_version" && -n $built_version ]] ||
    fail "the installed program reports '$installed_version', the built one '$built_version'"
  message=$("$root/bin/zandrift" < /dev/null 2>&1)
  status=$?
  [[ $status -eq 2 ]] || fail "the installed program ended with $status without a terminal, not 2"
  grep -q "terminal" <<< "$message" || fail "the installed program gave no reason: $message"
fi

[[ $failures -eq 0 ]] && echo "installed into DESTDIR: stripped program, user guide, manual page"
exit "$failures"
