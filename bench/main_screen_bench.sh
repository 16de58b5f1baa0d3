#!/usr/bin/env bash
# Measures the main screen of the real program in a tmux terminal of 80 x 25:
#   1. CPU time used while idle at the main menu for 10 s  (target < 0.05 s)
#   2. bytes written for one redraw of an unchanged screen  (target < 64)
#   3. time from exec to the first complete frame           (target < 30 ms)
# Run by hand: bench/main_screen_bench.sh [path/to/zandrift]
# Needs tmux, script (util-linux) and python3.
set -euo pipefail

binary=$(realpath "${1:-build/zandrift}")
[[ -x $binary ]] || { echo "no program at $binary" >&2; exit 1; }
work=$(mktemp -d)
socket=""
sessions=0
trap '[[ -n $socket ]] && tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
printf 'set -g status off\n' > "$work/tmux.conf"
menu_bar=" About_ZANDRIFT   Tech_Note    Butterworth    Tchebychev    Load_File    Quit"

start_session() {  # command...  -- each in a tmux server of its own
  [[ -n $socket ]] && { tmux -S "$socket" kill-server 2>/dev/null || true; }
  sessions=$((sessions + 1))
  socket="$work/tmux-$sessions.socket"
  tmux -S "$socket" -f "$work/tmux.conf" new-session -d -s bench -x 80 -y 25 -c "$work" "$@"
}
wait_for_menu() {
  for _ in $(seq 500); do
    tmux -S "$socket" capture-pane -p -t bench | grep -qF -- "$menu_bar" && return 0
    sleep 0.01
  done
  echo "the main screen did not appear" >&2
  exit 1
}
cpu_ticks() {  # pid -> utime + stime in clock ticks
  local stat
  stat=$(< "/proc/$1/stat")
  stat=${stat##*) }  # fields after the command name
  awk '{ print $12 + $13 }' <<< "$stat"
}

# 1. Idle CPU: the program waits in the kernel for a key.
start_session "exec '$binary'"
wait_for_menu
pid=$(tmux -S "$socket" display-message -p -t bench '#{pane_pid}')
before=$(cpu_ticks "$pid")
sleep 10
after=$(cpu_ticks "$pid")
ticks_per_second=$(getconf CLK_TCK)
idle_cpu=$(awk -v t="$((after - before))" -v hz="$ticks_per_second" 'BEGIN { printf "%.3f", t / hz }')
echo "idle CPU over 10 s:            ${idle_cpu} s   (target < 0.05 s)"

# 2. Bytes of a redraw: F1 is an extended key, which redraws the main screen
# without tones; script logs every byte the program writes to its terminal.
start_session script -q -f -c "'$binary'" "$work/typescript"
wait_for_menu
sleep 0.5
size_before=$(stat -c %s "$work/typescript")
tmux -S "$socket" send-keys -t bench F1
sleep 0.5
size_after=$(stat -c %s "$work/typescript")
echo "bytes of an unchanged redraw:  $((size_after - size_before))   (target < 64)"
# script outlives the hang-up of its pane, so the program is quit the normal way.
tmux -S "$socket" send-keys -t bench Q
for _ in $(seq 500); do tmux -S "$socket" has-session -t bench 2>/dev/null || break; sleep 0.01; done

# 3. First frame: the launcher notes the monotonic time just before exec, the
# program the time its first frame has been written (ZANDRIFT_BENCH_FIRST_FRAME).
times=()
for run in 1 2 3 4 5; do
  rm -f "$work/start" "$work/frame"
  start_session env ZANDRIFT_BENCH_FIRST_FRAME="$work/frame" python3 -c '
import os, sys, time
with open(sys.argv[1], "w") as f:
    f.write(str(time.monotonic_ns()))
os.execv(sys.argv[2], [sys.argv[2]])' "$work/start" "$binary"
  for _ in $(seq 500); do [[ -s $work/frame ]] && break; sleep 0.01; done
  [[ -s $work/frame ]] || { echo "no first frame recorded" >&2; exit 1; }
  times+=("$(awk -v s="$(< "$work/start")" -v f="$(< "$work/frame")" 'BEGIN { printf "%.1f", (f - s) / 1e6 }')")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
echo "first frame (5 runs, ms):      ${times[*]}   median ${median} ms   (target < 30 ms)"
