#!/usr/bin/env bash
# Figures of the solver (a benchmark, not a test): FreeCell deals 1..N with the default options on
# THREADS threads and on one, beside Debian's fc-solve on the same deals, written as its board
# files and restricted to single-card moves, every one of which our rules allow (its sequence
# moves follow a larger limit than ours); then Klondike (draw 1 and 3) and Spider (1, 2 and 4
# suits) on deals 1..M.
#
#   bash bench/solver.sh [FREECELL_DEALS [FCSOLVE_DEALS [OTHER_DEALS [THREADS [MAX_POSITIONS]]]]]
#
# Defaults: 10000 FreeCell deals for both solvers, 1000 of the others, 4 threads, the solver's
# own position limit (fc-solve gets the same number as its limit of states checked); 0 deals
# leave a part out. Needs a default build
# (cmake --preset default && cmake --build --preset default) and fc-solve
# (apt-get install freecell-solver-bin) for its column; without it that column is left out.
set -euo pipefail

freecell_deals=${1:-10000}
fcsolve_deals=${2:-$freecell_deals}
other_deals=${3:-1000}
threads=${4:-4}
max_positions=${5:-3000000}
here=$(cd "$(dirname "$0")/.." && pwd)
quinterra=$here/build/default/src/app/quinterra
boards_tool=$here/build/default/tools/freecell_boards
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ ! -x $quinterra || ! -x $boards_tool ]]; then
    echo "bench/solver.sh: build the default preset first" >&2
    exit 2
fi

# One range through the solver: its lines, its wall time and its peak memory.
solve_range() {
    local name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/$name.time" "$quinterra" --solve-range "$@" \
        --max-positions "$max_positions" > "$work/$name.out"
}

# Counts and per-deal times of a range's lines: "number result moves positions milliseconds".
summarise() {
    local label=$1 lines=$2 timing=$3
    python3 - "$label" "$lines" "$timing" <<'PY'
import statistics, sys
label, lines, timing = sys.argv[1:]
rows = [l.split() for l in open(lines) if l[0].isdigit()]
ms = sorted(float(r[4]) for r in rows)
count = {k: sum(1 for r in rows if r[1] == k) for k in ("solved", "unsolvable", "gave-up")}
solved_moves = [int(r[2]) for r in rows if r[1] == "solved"]
wall, peak_kb = open(timing).read().split()[-2:]
p99 = ms[min(len(ms) - 1, int(len(ms) * 0.99))]
print(f"{label:32} {len(rows):6} deals: {count['solved']:6} solved {count['unsolvable']:5} "
      f"unsolvable {count['gave-up']:5} gave up | wall {float(wall):8.1f} s, solving "
      f"{sum(ms)/1000:8.1f} s, per deal median {statistics.median(ms):7.1f} ms p99 {p99:8.1f} ms"
      f" | peak {int(peak_kb)/1024:6.0f} MB"
      + (f" | moves median {statistics.median(solved_moves):.0f} max {max(solved_moves)}"
         if solved_moves else ""))
PY
}

# When, on what and how, so that the figures can be told apart from another run's.
echo "bench/solver.sh $freecell_deals $fcsolve_deals $other_deals $threads $max_positions:" \
    "$(date -u +%Y-%m-%d), commit $(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)," \
    "$(nproc) of $(nproc --all) CPUs allowed"

if ((freecell_deals > 0)); then
    echo "FreeCell, deals 1..$freecell_deals (max positions $max_positions)"
    solve_range freecell_all freecell 1 "$freecell_deals" --threads "$threads"
    summarise "quinterra, $threads threads" "$work/freecell_all.out" "$work/freecell_all.time"
    solve_range freecell_one freecell 1 "$freecell_deals" --threads 1
    summarise "quinterra, 1 thread" "$work/freecell_one.out" "$work/freecell_one.time"
fi

if ((fcsolve_deals > 0)) && command -v fc-solve > /dev/null; then
    echo "fc-solve, deals 1..$fcsolve_deals"
    if ((fcsolve_deals != freecell_deals)); then
        solve_range freecell_all freecell 1 "$fcsolve_deals" --threads "$threads"
    fi
    mkdir "$work/boards"
    "$boards_tool" "$work/boards" 1 "$fcsolve_deals"
    # One line per deal, as ours: number, result, milliseconds of the whole fc-solve process.
    export work max_positions
    fcsolve_start=$(date +%s%N)
    seq 1 "$fcsolve_deals" | xargs -P "$threads" -I{} bash -c '
        start=$(date +%s%N)
        out=$(fc-solve -to 01ABCDE -mi "$max_positions" "$work/boards/{}.board" | tail -n 4)
        end=$(date +%s%N)
        # It says "could not solve" also when it ran out of states to check.
        case $out in
            *"This game is solveable."*) result=solved ;;
            *"states checked is $max_positions."*) result=gave-up ;;
            *) result=unsolvable ;;
        esac
        echo "{} $result 0 0 $(( (end - start) / 1000000 ))"' > "$work/fcsolve.unsorted"
    fcsolve_wall=$(( ($(date +%s%N) - fcsolve_start) / 1000000 ))
    sort -n "$work/fcsolve.unsorted" > "$work/fcsolve.out"
    start=$(date +%s%N)
    fc-solve -mi 1 "$work/boards/1.board" > /dev/null || true
    echo "(fc-solve: one process that does nothing takes $(( ($(date +%s%N) - start) / 1000000 )) ms)"
    # Its wall time; the peak memory of its many processes is not taken.
    echo "$((fcsolve_wall / 1000)).$(printf %03d $((fcsolve_wall % 1000))) 0" > "$work/fcsolve.time"
    summarise "fc-solve -to 01ABCDE, $threads procs" "$work/fcsolve.out" "$work/fcsolve.time"
    python3 - "$work/freecell_all.out" "$work/fcsolve.out" <<'PY'
import sys
ours = {l.split()[0]: l.split() for l in open(sys.argv[1]) if l[0].isdigit()}
theirs = {l.split()[0]: l.split() for l in open(sys.argv[2]) if l[0].isdigit()}
missed = [n for n, r in theirs.items() if r[1] == "solved" and ours[n][1] != "solved"]
ours_ms = sum(float(ours[n][4]) for n in theirs)
theirs_ms = sum(float(r[4]) for r in theirs.values())
print(f"deals fc-solve solves that quinterra does not: {len(missed)} {' '.join(missed[:20])}")
print(f"time of all deals, quinterra / fc-solve: {ours_ms / theirs_ms:.3f}")
PY
fi

if ((other_deals == 0)); then
    exit 0
fi
for options in "--draw 3" "--draw 1"; do
    name=klondike_${options// /}
    solve_range "$name" klondike 1 "$other_deals" $options --threads "$threads"
    summarise "Klondike $options, $threads threads" "$work/$name.out" "$work/$name.time"
done
for suits in 1 2 4; do
    solve_range "spider$suits" spider 1 "$other_deals" --suits "$suits" --threads "$threads"
    summarise "Spider --suits $suits, $threads threads" "$work/spider$suits.out" \
        "$work/spider$suits.time"
done
