#!/usr/bin/env bash
# The manual page's .TH line carries the program's version and date: the
# version as `zandrift --version` prints it, the date as the About box shows
# it (kProgramDate), written the manual's way (YYYY-MM-DD).
# Usage: man_page_identity_test.sh PROGRAM MANUAL_PAGE PROGRAM_IDENTITY_HEADER
set -uo pipefail
program=$1 page=$2 identity=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# .TH ZANDRIFT 1 "2026-12-31" "ZANDRIFT 1.20" "User Commands"
th=$(grep -m1 '^\.TH ' "$page")
pattern='^\.TH ([A-Z]+) 1 "([^"]*)" "([A-Z]+) ([^"]*)" "User Commands"$'
[[ $th =~ $pattern ]] || { echo "FAIL: the .TH line is not as expected: $th"; exit 1; }
page_date=${BASH_REMATCH[2]} page_version=${BASH_REMATCH[4]}

if ! reported=$("$program" --version); then fail "zandrift --version ended with $?"; fi
read -r name version <<<"$reported"
[[ $name == zandrift ]] || fail "zandrift --version names '$name'"
[[ $page_version == "$version" ]] ||
  fail "the manual page is of version $page_version, the program of $version"

# constexpr std::string_view kProgramDate = "31-Dec-2026";
shown=$(sed -n 's/.*kProgramDate = "\([^"]*\)".*/\1/p' "$identity")
[[ -n $shown ]] || fail "no kProgramDate in $identity"
if ! date=$(date -d "${shown//-/ }" +%F 2>/dev/null); then fail "'$shown' is not a date"; fi
[[ $page_date == "${date:-}" ]] ||
  fail "the manual page is dated $page_date, the program $shown (${date:-?})"

[[ $failures -eq 0 ]] && echo "the manual page is of version $version, dated $page_date"
exit "$failures"
