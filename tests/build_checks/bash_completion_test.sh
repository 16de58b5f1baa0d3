#!/usr/bin/env bash
# The bash completion the program writes: sourced, it registers a function
# for zandrift, and that function completes a command, an option and the
# value of an option from the names the program accepts; and the zsh and
# fish scripts name every option each command's --help lists.
# Usage: bash_completion_test.sh PROGRAM
set -uo pipefail
program=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

script=$("$program" completion bash) || fail "zandrift completion bash ended with $?"
# shellcheck disable=SC1090
source <(printf '%s\n' "$script")
registered=$(complete -p zandrift 2>/dev/null) || fail "no completion registered for zandrift"
function=$(sed -n 's/.*-F \([^ ]*\) zandrift$/\1/p' <<< "$registered")
[[ -n $function ]] || fail "the completion of zandrift is not a function: $registered"

# The words completed for the line, the last word being completed.
complete_line() {
  COMP_WORDS=(zandrift "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  "$function"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
  local want=$1
  shift
  local got
  got=$(complete_line "$@")
  [[ $got == "$want" ]] || fail "zandrift $* completed to '$got', not '$want'"
}

if [[ -n $function ]]; then
  expect "design" des
  expect "--form --format" design --fo
  expect "bandpass bandstop" design --band b
  expect "kicad" design -f b --format k
  expect "E12 E192" response --eseries E1
  expect "--f0 --f1 --f2 --family --fc --format --fs" order --f
  expect "series shunt" design --form s
  expect "response" help res
fi

# The option names of one help text, as man_page_options_test.sh reads them.
help_options() {
  awk '/^Options:/ {on = 1; next} /^[^ ]/ {on = 0} on && /^  -/ {print $1}' | tr ',' '\n'
}
zsh_script=$("$program" completion zsh) || fail "zandrift completion zsh ended with $?"
fish_script=$("$program" completion fish) || fail "zandrift completion fish ended with $?"
# The commands, from the Subcommands part of the top-level help.
commands=$("$program" --help |
  awk '/^Subcommands:/ {on = 1; next} /^[^ ]/ {on = 0} on && /^  [^ ]/ {print $1}')
[[ -n $commands ]] || fail "zandrift --help lists no commands"
for command in $commands; do
  for option in $("$program" "$command" --help | help_options); do
    grep -qF -- "'*$option[" <<< "$zsh_script" || fail "zsh completes no $option"
    if [[ $option == --* ]]; then
      want="-l ${option#--}"
    else
      want="-s ${option#-}"
    fi
    # Not grep -q at the end: with pipefail, the first grep's SIGPIPE when
    # the second stops early would count as a failure.
    grep -F -- "__fish_seen_subcommand_from $command'" <<< "$fish_script" |
      grep -E -- "$want( |\$)" >/dev/null || fail "fish completes no $option of $command"
  done
done

((failures == 0)) && echo "bash completion: all checks passed"
exit $((failures > 0))
