#!/usr/bin/env bash
# Measures the memory of the deck viewer on a deck of 200 MB without a line
# end, in the real program in a tmux terminal of 80 x 25, side by side with
# the deck's size and the program's memory before the showing:
#   1. the peak resident size (VmHWM) while the deck is shown  (target: grows by < 5 % of the deck)
#   2. the resident size (VmRSS) back at the main menu         (target: within 5 MB of before)
#   3. the time the showing takes (reported, no target)
# Run by hand: bench/viewer_memory_bench.sh [path/to/zandrift] [megabytes]
set -euo pipefail

binary=$(realpath "${1:-build/zandrift}")
megabytes=${2:-200}
[[ -x $binary ]] || { echo "no program at $binary" >&2; exit 1; }
work=$(mktemp -d)
socket="$work/tmux.socket"
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
printf 'set -g status off\n' > "$work/tmux.conf"
menu_bar=" About_ZANDRIFT   Tech_Note    Butterworth    Tchebychev    Load_File    Quit"

head -c "${megabytes}M" /dev/zero | tr '\0' 'X' > "$work/BIG.CIR"
deck_kb=$(( $(stat -c %s "$work/BIG.CIR") / 1024 ))

wait_for() {  # text seconds
  for _ in $(seq $(( $2 * 100 ))); do
    tmux -S "$socket" capture-pane -p -t bench | grep -qF -- "$1" && return 0
    sleep 0.01
  done
  echo "\"$1\" did not appear" >&2
  exit 1
}
status_kb() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }

tmux -S "$socket" -f "$work/tmux.conf" new-session -d -s bench -x 80 -y 25 -c "$work" "exec '$binary'"
wait_for "$menu_bar" 5
pid=$(tmux -S "$socket" display-message -p -t bench '#{pane_pid}')
rss_before=$(status_kb "$pid" VmRSS)
hwm_before=$(status_kb "$pid" VmHWM)
tmux -S "$socket" send-keys -t bench l
wait_for "CIRCUIT FILE DIRECTORY" 5
started=$(date +%s.%N)
tmux -S "$socket" send-keys -t bench BIG Enter
wait_for "...Press any key to cont..." 600
finished=$(date +%s.%N)
hwm_showing=$(status_kb "$pid" VmHWM)
tmux -S "$socket" send-keys -t bench k
wait_for "Please choose..." 5
sleep 0.2
rss_after=$(status_kb "$pid" VmRSS)

echo "deck:                             ${deck_kb} kB without a line end"
echo "resident before the showing:      ${rss_before} kB (peak ${hwm_before} kB)"
echo "peak resident while showing:      ${hwm_showing} kB, grew $(( hwm_showing - hwm_before )) kB" \
     "  (target < $(( deck_kb / 20 )) kB)"
echo "resident back at the main menu:   ${rss_after} kB, $(( rss_after - rss_before )) kB more" \
     "  (target < 5120 kB)"
echo "time to show the deck:            $(awk -v a="$started" -v b="$finished" 'BEGIN { printf "%.1f", b - a }') s"
