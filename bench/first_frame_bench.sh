#!/usr/bin/env bash
# First frame of zandrift against a minimal ncursesw program that draws the
# same main screen (minimal_main_screen.cpp), side by side in one run.
# Target: zandrift takes at most 1.3 times as long (median of the starts).
# Run by hand, after building: bench/first_frame_bench.sh [build/zandrift] [starts]
# Needs g++, pkg-config with ncursesw, tmux and python3.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
binary=$(realpath "${1:-build/zandrift}")
runs=${2:-101}
[[ -x $binary ]] || { echo "no program at $binary" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046
"${CXX:-g++}" -std=c++20 -O2 -o "$work/minimal" "$here/minimal_main_screen.cpp" \
  $(pkg-config --cflags --libs ncursesw)

# The two must draw the same screen: characters and colours, cell by cell.
printf 'set -g status off\n' > "$work/tmux.conf"
screen_of() {  # program -> the 80 x 25 pane it leaves, with its colours
  local socket="$work/tmux-$(basename "$1").socket"
  tmux -S "$socket" -f "$work/tmux.conf" new-session -d -s bench -x 80 -y 25 "exec '$1'"
  local shown=""
  for _ in $(seq 300); do
    shown=$(tmux -S "$socket" capture-pane -p -e -t bench)
    grep -qF "Please choose" <<< "$shown" && grep -qF "uit" <<< "$shown" && break
    sleep 0.01
  done
  sleep 0.2
  tmux -S "$socket" capture-pane -p -e -t bench
  tmux -S "$socket" display-message -p -t bench 'cursor #{cursor_y},#{cursor_x} shown #{cursor_flag}'
  tmux -S "$socket" kill-server
}
screen_of "$binary" > "$work/zandrift.screen"
screen_of "$work/minimal" > "$work/minimal.screen"
[[ -n ${KEEP_SCREENS:-} ]] && cp "$work"/*.screen "$KEEP_SCREENS"
grep -qF "Please choose" "$work/zandrift.screen" || { echo "zandrift drew no main screen" >&2; exit 1; }
if ! diff "$work/zandrift.screen" "$work/minimal.screen" > "$work/screen.diff"; then
  echo "the minimal program does not draw the same main screen:" >&2
  cat "$work/screen.diff" >&2
  exit 1
fi

python3 "$here/first_frame.py" "$runs" 1.3 zandrift="$binary" minimal="$work/minimal"
