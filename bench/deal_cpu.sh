#!/usr/bin/env bash
# CPU time of the desktop program, and of the X server, over FreeCell deal 7's animation: from the
# Enter that deals it (closing the number dialog) to 5 s later, the 128 ticks of the deal and
# their frames included; and the program's wake-ups (voluntary context switches) over them. Not a test: figures for people to read, noisy on a loaded machine, so
# each scale is run RUNS times (interleaved with the other scales) and the median is shown.
#   bench/deal_cpu.sh PROGRAM [RUNS] [SCALE...]      (default: 7 runs at scales 1 2 3)
# Needs Xvfb, xauth, xdotool and ImageMagick; every run has a private X server, home and store,
# those of tests/desktop/xvfb_session.sh, with its deadlines and its clean-up at exit.
set -euo pipefail
program=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${2:-7}
shift $(($# > 1 ? 2 : 1))
scales=("${@:-1 2 3}")
read -r -a scales <<<"${scales[*]}"
command -v Xvfb >/dev/null || {
    echo "deal_cpu.sh: Xvfb is needed" >&2
    exit 1
}

run_ns() {  # run_ns PID: nanoseconds on the CPU, all threads
    cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%d\n", s}'
}
woken() {  # woken PID: voluntary context switches, all threads
    cat /proc/"$1"/task/*/status | awk '$1 == "voluntary_ctxt_switches:" {s += $2} END {print s}'
}

# deal SCALE: prints "PROGRAM_MS XSERVER_MS WAKEUPS" for one run, in a subshell of its own, whose session
# (a private X server, home and store, ended and removed at its exit) is the desktop tests' one.
deal() (
    local scale=$1
    # The screen takes the window at scale 3 whole, so that the server draws all of it.
    xvfb_screen=1280x1024x24
    # shellcheck source=tests/desktop/xvfb_session.sh
    . "$root/tests/desktop/xvfb_session.sh"
    session_start
    start_program "$scale"
    wait_for_window 10
    xdotool windowfocus --sync "$window"
    sleep 1
    tap() { xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)) click 1; }
    tap 15 307                  # the menu bar's button
    sleep 0.5
    tap 40 $((294 - 1 - 8 * 18 + 2 * 18 + 9))  # "Select game #", the third of eight rows
    wait_until 5 "number dialog" title_is Dialog
    xdotool type 7
    sleep 0.5
    local cpu0 x0 woken0
    cpu0=$(run_ns "$program_pid")
    x0=$(run_ns "$xvfb_pid")
    woken0=$(woken "$program_pid")
    xdotool key Return
    sleep 5
    awk -v p=$(($(run_ns "$program_pid") - cpu0)) -v x=$(($(run_ns "$xvfb_pid") - x0)) \
        -v w=$(($(woken "$program_pid") - woken0)) 'BEGIN { printf "%.1f %.1f %d\n", p / 1e6, x / 1e6, w }'
    title_is "Quinterra (7)" || echo "deal_cpu.sh: not dealt" >&2
)

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

declare -A program_ms xserver_ms wakeups
for ((run = 1; run <= runs; run++)); do
    for scale in "${scales[@]}"; do
        read -r p x w < <(deal "$scale")
        program_ms[$scale]+="$p "
        xserver_ms[$scale]+="$x "
        wakeups[$scale]+="$w "
    done
done
for scale in "${scales[@]}"; do
    p=$(tr ' ' '\n' <<<"${program_ms[$scale]}" | grep . | median)
    x=$(tr ' ' '\n' <<<"${xserver_ms[$scale]}" | grep . | median)
    w=$(tr ' ' '\n' <<<"${wakeups[$scale]}" | grep . | median)
    echo "scale $scale: program $p ms ($(awk -v p="$p" 'BEGIN { printf "%.3f", p / 128 }') ms a tick)," \
        "X server $x ms, $(awk -v w="$w" 'BEGIN { printf "%.2f", w / 128 }') wake-ups a tick;" \
        "runs (program): ${program_ms[$scale]}"
done
