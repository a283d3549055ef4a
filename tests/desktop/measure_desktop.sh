#!/usr/bin/env bash
# Measures the desktop program under a private Xvfb (not a test: figures for people to read).
# - start: milliseconds from starting the program to its window being mapped, RUNS times, and
#   their median; the map is seen as it happens by xev watching the root window.
# - idle: CPU time and wakeups of the program over 10 s, on the empty table and on a dealt
#   FreeCell game, from /proc (nanoseconds of run time and context switches of all threads),
#   and the CPU time of the deal's animation between them.
#   measure_desktop.sh PROGRAM [RUNS]
set -euo pipefail
program=$1
runs=${2:-10}
command -v xev >/dev/null || {
    echo "measure_desktop.sh: xev is needed (x11-utils)" >&2
    exit 1
}
# shellcheck source-path=SCRIPTDIR source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
session_start

stop_program() {
    kill -TERM "$program_pid"
    wait "$program_pid" || true
    program_pid=
}

# Every line xev prints about the root's children, stamped with the microsecond it arrived. SDL
# maps and destroys a probe window of its own before the real one; the line "event ROOT, window
# ID, override NO" after "MapNotify" names the window that was mapped.
stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    echo "${EPOCHREALTIME//[.,]/} $line"
done >"$session/xev.log" &
xev_pid=$!
sleep 0.5  # xev has selected its events
map_line() {
    mapped=$(grep -a -A1 ' MapNotify event' "$session/xev.log" |
        grep -a -m1 "window $(printf '0x%x' "$window")," | cut -d' ' -f1)
    [ -n "$mapped" ]
}
times=()
for ((run = 1; run <= runs; run++)); do
    started=${EPOCHREALTIME//[.,]/}
    start_program
    wait_for_window 10
    wait_until 5 "MapNotify of the window" map_line
    times+=($(((mapped - started) / 100)))  # tenths of a millisecond
    stop_program
    : >"$session/xev.log"
done
kill "$xev_pid" 2>/dev/null || true
sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {
    print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) / 10 }')
tenths() { awk -v t="$1" 'BEGIN { printf "%.1f", t / 10 }'; }
echo "start to mapped window, $runs runs (ms, sorted):" \
    "$(for t in $sorted; do printf '%s ' "$(tenths "$t")"; done)"
echo "median: $median ms"

# run_ns and switches: sums over the program's threads.
run_ns() { cat /proc/"$program_pid"/task/*/schedstat | awk '{s += $1} END {print s}'; }
switches() {
    cat /proc/"$program_pid"/task/*/status |
        awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}'
}
stat_ticks() {  # utime + stime of /proc/PID/stat, after the command's closing parenthesis
    sed 's/.*) //' /proc/"$program_pid"/stat | awk '{print $12 + $13}'
}
measure_idle() {
    sleep 1  # whatever the last input started has ended
    local cpu0 sw0 ticks0 cpu1 sw1 ticks1
    cpu0=$(run_ns)
    sw0=$(switches)
    ticks0=$(stat_ticks)
    sleep 10
    cpu1=$(run_ns)
    sw1=$(switches)
    ticks1=$(stat_ticks)
    echo "idle, $1: $(awk -v d=$((cpu1 - cpu0)) 'BEGIN { printf "%.3f", d / 1e6 }') ms of CPU" \
        "($((ticks1 - ticks0)) clock ticks of utime+stime) and $((sw1 - sw0)) context switches in 10 s"
}

start_program
wait_for_window 10
xdotool windowfocus --sync "$window"
measure_idle "empty table"
menu select-game
wait_until 5 "number dialog" title_is "Dialog"
xdotool type 7
cpu0=$(run_ns)
xdotool key Return
wait_until 5 "title of game 7" title_is "Quinterra (7)"
sleep 5  # the deal's animation
echo "dealing FreeCell game 7 (its animation and the rest of 5 s):" \
    "$(awk -v d=$(($(run_ns) - cpu0)) 'BEGIN { printf "%.1f", d / 1e6 }') ms of CPU"
measure_idle "FreeCell game 7 dealt"
stop_program
