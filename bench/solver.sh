#!/usr/bin/env bash
# Figures of the solver (a benchmark, not a test), one row per game and setting: deals settled
# (solved or proven unsolvable), solved, unsolvable and given up, the time of one deal's search
# (median and 99th percentile), the peak memory and the CPU time of the whole run.
#
#   bash bench/solver.sh [FREECELL_DEALS [OTHER_DEALS [THREADS [MAX_POSITIONS]]]]
#
# FreeCell deals 1..FREECELL_DEALS (default 10000), beside Debian's fc-solve on the same boards
# under its preset "-l cn", the fastest of those that make only moves our FreeCell allows (one
# card at a time; its presets with sequence moves lift longer runs than our move limit lets go);
# then Klondike draw 1 and draw 3 under each scoring (Vegas limits the turn-overs of the stock,
# standard and none do not) and Spider at 1, 2 and 4 suits, deals 1..OTHER_DEALS (default 1000);
# THREADS threads or processes at once (default 4); MAX_POSITIONS the position limit of one
# search (default the solver's own, which keeps one search well under 1 GB and, on the machines
# measured, under 10 s; fc-solve gets the same number as its limit of states checked). 0 deals
# leave a part out. Needs a default build (cmake --preset default && cmake --build --preset
# default); run as root it installs fc-solve (freecell-solver-bin) when it is missing, else that
# row is left out.
#
# CPU time is the user and system time that the kernel counted for the processes (as getrusage
# reports it for a waited-for child, through /usr/bin/time), not a sum of per-deal wall times.
set -euo pipefail

freecell_deals=${1:-10000}
other_deals=${2:-1000}
threads=${3:-4}
max_positions=${4:-3000000}
here=$(cd "$(dirname "$0")/.." && pwd)
quinterra=$here/build/default/src/app/quinterra
boards_tool=$here/build/default/tools/freecell_boards
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -x $quinterra || ! -x $boards_tool ]]; then
    echo "bench/solver.sh: build the default preset first" >&2
    exit 2
fi
if ! command -v /usr/bin/time > /dev/null; then
    echo "bench/solver.sh: needs /usr/bin/time (apt-get install time)" >&2
    exit 2
fi

# One range through the solver: its lines, and "wall user system peak-kB" of the process.
solve_range() {
    local name=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/$name.time" "$quinterra" --solve-range "$@" \
        --max-positions "$max_positions" --threads "$threads" > "$work/$name.out"
}

# A row: counts and per-deal times of the lines "number result moves positions milliseconds",
# and the run's wall, CPU and peak memory.
row() {
    python3 - "$@" <<'PY'
import statistics, sys
label, lines, timing = sys.argv[1:]
rows = [l.split() for l in open(lines) if l[0].isdigit()]
ms = sorted(float(r[4]) for r in rows)
count = {k: sum(1 for r in rows if r[1] == k) for k in ("solved", "unsolvable", "gave-up")}
wall, user, system, peak_kb = open(timing).read().split()[-4:]
p99 = ms[min(len(ms) - 1, int(len(ms) * 0.99))]
settled = count["solved"] + count["unsolvable"]
print(f"| {label} | {len(rows)} | {settled} ({100 * settled / len(rows):.1f} %) | "
      f"{count['solved']} | {count['unsolvable']} | {count['gave-up']} | "
      f"{statistics.median(ms):.1f} ms, {p99:.0f} ms (most {ms[-1]:.0f} ms) | "
      f"{int(peak_kb) / 1024:.0f} MB | {float(user) + float(system):.1f} s | {float(wall):.1f} s |")
PY
}

# When, on what and how, so that the figures can be told apart from another run's.
echo "bench/solver.sh $freecell_deals $other_deals $threads $max_positions:" \
    "$(date -u +%Y-%m-%d), commit $(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)," \
    "$(nproc) of $(nproc --all) CPUs allowed, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')"
echo
echo "| deals | count | settled | solved | unsolvable | gave up | per deal: median, 99th percentile | peak memory | CPU | wall |"
echo "|---|---|---|---|---|---|---|---|---|---|"

if ((freecell_deals > 0)); then
    solve_range freecell freecell 1 "$freecell_deals"
    row "FreeCell 1..$freecell_deals, quinterra" "$work/freecell.out" "$work/freecell.time"
    if ! command -v fc-solve > /dev/null && ((EUID == 0)); then
        apt-get install -y freecell-solver-bin > "$work/apt.log" 2>&1 ||
            echo "(fc-solve could not be installed: $(tail -n 1 "$work/apt.log"))"
    fi
fi

if ((freecell_deals > 0)) && command -v fc-solve > /dev/null; then
    mkdir "$work/boards" "$work/fc"
    "$boards_tool" "$work/boards" 1 "$freecell_deals"
    # Each deal's fc-solve process timed by itself: its CPU and peak memory are its own, without
    # the shell that starts it.
    export work max_positions
    /usr/bin/time -f "%e %U %S %M" -o "$work/fcsolve_all.time" \
        xargs -P "$threads" -I{} sh -c 'start=$(date +%s%N)
            /usr/bin/time -f "%e %U %S %M" -o "$work/fc/{}.time" \
                fc-solve -l cn -mi "$max_positions" "$work/boards/{}.board" > "$work/fc/{}.out"
            echo $(( ($(date +%s%N) - start) / 1000 )) > "$work/fc/{}.us"' \
        < <(seq 1 "$freecell_deals")
    python3 - "$work" "$freecell_deals" "$max_positions" <<'PY'
import sys
work, deals, limit = sys.argv[1], int(sys.argv[2]), sys.argv[3]
lines = open(f"{work}/fcsolve.out", "w")
cpu = peak = 0.0
for n in range(1, deals + 1):
    out = open(f"{work}/fc/{n}.out").read()
    _, user, system, kb = open(f"{work}/fc/{n}.time").read().split()[-4:]
    # The process's wall time, to the microsecond (time's own is in hundredths of seconds).
    ms = int(open(f"{work}/fc/{n}.us").read()) / 1000
    cpu += float(user) + float(system)
    peak = max(peak, float(kb))
    # It says it could not solve the game also when it ran out of states to check.
    if "This game is solveable." in out:
        result = "solved"
    elif f"states checked is {limit}." in out:
        result = "gave-up"
    else:
        result = "unsolvable"
    print(n, result, 0, 0, ms, file=lines)
wall = open(f"{work}/fcsolve_all.time").read().split()[-4]
# The wall time of the whole run; CPU and peak memory those of the fc-solve processes.
open(f"{work}/fcsolve.time", "w").write(f"{wall} {cpu} 0 {peak:.0f}\n")
PY
    row "FreeCell 1..$freecell_deals, fc-solve -l cn" "$work/fcsolve.out" "$work/fcsolve.time"
fi

if ((other_deals > 0)); then
    for draw in 1 3; do
        for scoring in vegas standard none; do
            name=klondike$draw$scoring
            solve_range "$name" klondike 1 "$other_deals" --draw "$draw" --scoring "$scoring"
            row "Klondike draw $draw, $scoring, 1..$other_deals" "$work/$name.out" "$work/$name.time"
        done
    done
    for suits in 1 2 4; do
        solve_range "spider$suits" spider 1 "$other_deals" --suits "$suits"
        plural=s
        ((suits > 1)) || plural=
        row "Spider $suits suit$plural, 1..$other_deals" \
            "$work/spider$suits.out" "$work/spider$suits.time"
    done
fi

if [[ -f $work/fcsolve.time ]]; then
    python3 - "$work/freecell.out" "$work/freecell.time" "$work/fcsolve.out" "$work/fcsolve.time" <<'PY'
import sys
ours = {l.split()[0]: l.split()[1] for l in open(sys.argv[1]) if l[0].isdigit()}
theirs = {l.split()[0]: l.split()[1] for l in open(sys.argv[3]) if l[0].isdigit()}
missed = [n for n, r in theirs.items() if r == "solved" and ours[n] != "solved"]
ours_cpu = sum(map(float, open(sys.argv[2]).read().split()[1:3]))
theirs_cpu = float(open(sys.argv[4]).read().split()[1])
print()
print(f"FreeCell deals fc-solve solves and quinterra does not: {len(missed)} {' '.join(missed[:20])}")
print(f"FreeCell CPU time, quinterra / fc-solve -l cn: {ours_cpu / theirs_cpu:.2f}")
PY
fi
