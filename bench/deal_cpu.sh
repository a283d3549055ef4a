#!/usr/bin/env bash
# CPU time of the desktop program, and of the X server, over FreeCell deal 7's animation: from the
# Enter that deals it (closing the number dialog) to 5 s later, the 128 ticks of the deal and
# their frames included. Not a test: figures for people to read, noisy on a loaded machine, so
# each scale is run RUNS times (interleaved with the other scales) and the median is shown.
#   bench/deal_cpu.sh PROGRAM [RUNS] [SCALE...]      (default: 7 runs at scales 1 2 3)
# Needs Xvfb and xdotool; every run has a private X server, home and store.
set -euo pipefail
program=$(realpath "$1")
runs=${2:-7}
shift $(($# > 1 ? 2 : 1))
scales=("${@:-1 2 3}")
read -r -a scales <<<"${scales[*]}"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || {
        echo "deal_cpu.sh: $tool is needed" >&2
        exit 1
    }
done

run_ns() {  # run_ns PID: nanoseconds on the CPU, all threads
    cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%d\n", s}'
}

# deal SCALE: prints "PROGRAM_MS XSERVER_MS" for one run.
deal() {
    local scale=$1 dir xvfb program_pid window=
    dir=$(mktemp -d "${TMPDIR:-/tmp}/quinterra-deal.XXXXXX")
    mkdir -p "$dir/home" "$dir/runtime"
    chmod 700 "$dir/runtime"
    # The screen takes the window at scale 3 whole, so that the server draws all of it.
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$dir/display" 2>/dev/null &
    xvfb=$!
    until [ -s "$dir/display" ]; do sleep 0.02; done
    (
        DISPLAY=:$(head -n 1 "$dir/display")
        export DISPLAY HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime
        export XDG_DATA_HOME=$dir/home/.local/share QUINTERRA_STORE=$dir/store.sqlite3
        export SDL_VIDEODRIVER=x11 DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/no-bus
        unset WAYLAND_DISPLAY
        "$program" --scale "$scale" >/dev/null 2>&1 &
        program_pid=$!
        local tries=0
        until window=$(xdotool search --onlyvisible --pid "$program_pid" --class quinterra 2>/dev/null |
            head -n 1) && [ -n "$window" ]; do
            ((++tries < 500)) || { echo "deal_cpu.sh: no window" >&2; exit 1; }
            sleep 0.02
        done
        xdotool windowfocus --sync "$window"
        sleep 1
        tap() { xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)) click 1; }
        tap 15 307                  # the menu bar's button
        sleep 0.5
        tap 40 $((294 - 1 - 8 * 18 + 2 * 18 + 9))  # "Select game #", the third of eight rows
        until [ "$(xdotool getwindowname "$window")" = Dialog ]; do sleep 0.02; done
        xdotool type 7
        sleep 0.5
        local cpu0 x0
        cpu0=$(run_ns "$program_pid")
        x0=$(run_ns "$xvfb")
        xdotool key Return
        sleep 5
        awk -v p=$(($(run_ns "$program_pid") - cpu0)) -v x=$(($(run_ns "$xvfb") - x0)) \
            'BEGIN { printf "%.1f %.1f\n", p / 1e6, x / 1e6 }'
        [ "$(xdotool getwindowname "$window")" = "Quinterra (7)" ] || echo "deal_cpu.sh: not dealt" >&2
        kill "$program_pid"
        wait "$program_pid" || true
    )
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$dir"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

declare -A program_ms xserver_ms
for ((run = 1; run <= runs; run++)); do
    for scale in "${scales[@]}"; do
        read -r p x < <(deal "$scale")
        program_ms[$scale]+="$p "
        xserver_ms[$scale]+="$x "
    done
done
for scale in "${scales[@]}"; do
    p=$(tr ' ' '\n' <<<"${program_ms[$scale]}" | grep . | median)
    x=$(tr ' ' '\n' <<<"${xserver_ms[$scale]}" | grep . | median)
    echo "scale $scale: program $p ms ($(awk -v p="$p" 'BEGIN { printf "%.3f", p / 128 }') ms a tick)," \
        "X server $x ms; runs (program): ${program_ms[$scale]}"
done
