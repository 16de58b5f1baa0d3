#!/usr/bin/env bash
# The manual page and the program's --help name the same options: every
# option of `zandrift --help` and of each command's --help is in the page,
# every option the page names is in some --help, and each command has its
# SYNOPSIS line.
# Usage: man_page_options_test.sh PROGRAM MANUAL_PAGE
set -uo pipefail
program=$1 page=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The page's text without its comment lines, with groff's \- as a plain -.
text=$(grep -v '^\.\\"' "$page" | sed 's/\\-/-/g')

# The commands, from the Subcommands part of the top-level help, which ends
# at the first line that is not indented (the footer). A name stands in the
# third column; the lines of a wrapped description are indented further.
top=$("$program" --help) || fail "zandrift --help ended with $?"
commands=$(awk '/^Subcommands:/ {on = 1; next} /^[^ ]/ {on = 0} on && /^  [^ ]/ {print $1}' <<< "$top")
[[ -n $commands ]] || fail "zandrift --help lists no commands"

# The option names of one help text: the first field of each option line,
# "-f,--family" giving -f and --family; a wrapped description's lines, indented
# further, name none.
help_options() {
  awk '/^Options:/ {on = 1; next} /^[^ ]/ {on = 0} on && /^  -/ {print $1}' |
    tr ',' '\n'
}

declare -A in_help=()
for option in $(help_options <<< "$top"); do in_help[$option]=1; done
for command in $commands; do
  grep -qE "^\.B zandrift $command\$" <<< "$text" ||
    fail "the SYNOPSIS has no line for zandrift $command"
  help=$("$program" "$command" --help) || fail "zandrift $command --help ended with $?"
  options=$(help_options <<< "$help")
  [[ -n $options ]] || fail "zandrift $command --help lists no options"
  for option in $options; do in_help[$option]=1; done
done

for option in "${!in_help[@]}"; do
  # A name ends where no letter, digit or hyphen follows: -f is not the
  # start of --form, nor --eseries of --eseries-c.
  grep -qE -- "(^|[^-a-z0-9])$option([^-a-z0-9]|\$)" <<< "$text" ||
    fail "$option is in --help but not in the manual page"
done

for option in $(grep -oE -- '--[a-z][a-z0-9]*(-[a-z0-9]+)*' <<< "$text" | sort -u); do
  [[ -n ${in_help[$option]:-} ]] || fail "the manual page names $option, which no --help has"
done

[[ $failures -eq 0 ]] && echo "the manual page names the ${#in_help[@]} options of --help and no others"
exit "$failures"
