#!/usr/bin/env bash
# Builds the fuzz preset, replays each target's committed corpus (fuzz/corpus/TARGET), then fuzzes
# every target at once for SECONDS each (default 600) and prints, per target, the executions per
# second, the total executions and the findings (inputs that crashed, hung, leaked or ran out of
# memory). Ends with 1 when there is a finding.
#
#   bash scripts/fuzz.sh [SECONDS]
#
# QUINTERRA_FUZZ_CORES: the cores to use (default: all), shared among the targets, the play
# target getting what is left over. QUINTERRA_FUZZ_DIR: where the grown corpus and the findings
# are kept, outside the repository (default ~/.cache/quinterra-fuzz): TARGET/corpus, shared by
# every run, and a folder of its own for each run, runs/STARTED.XXXXXX/TARGET/findings and logs,
# so that two runs at once neither mix their figures nor count each other's findings.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086
ensure_packages $QUINTERRA_BUILD_PACKAGES clang libclang-rt-14-dev

seconds=${1:-600}
cores=${QUINTERRA_FUZZ_CORES:-$(nproc)}
work=${QUINTERRA_FUZZ_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quinterra-fuzz}
root=$(pwd)
targets=(play script regfile table)
mkdir -p "$work/runs"
run=$(mktemp -d "$work/runs/$(date +%Y%m%d-%H%M%S).XXXXXX")
bin=$root/build/fuzz/fuzz
# A smaller quarantine keeps the many large bitmaps of a program start in reused memory.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:malloc_context_size=5}

echo "=== fuzz build ==="
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$cores"

options() {
    case $1 in
        play) echo "-max_len=4096" ;;
        script) echo "-max_len=2048 -dict=$root/fuzz/corpus/script.dict" ;;
        regfile) echo "-max_len=4096 -dict=$root/fuzz/corpus/regfile.dict" ;;
        table) echo "-max_len=1024" ;;
    esac
}

echo "=== fuzz corpus replay ==="
for target in "${targets[@]}"; do
    "$bin/fuzz_$target" -runs=0 "$root/fuzz/corpus/$target" 2>&1 | grep -E '^Done' | sed "s/^/$target: /"
done

echo "=== fuzzing each target for $seconds s on $cores cores ==="
share=$(( cores / ${#targets[@]} ))
[ "$share" -ge 1 ] || share=1
for target in "${targets[@]}"; do
    jobs=$share
    [ "$target" = play ] && jobs=$(( cores - share * (${#targets[@]} - 1) ))
    [ "$jobs" -ge 1 ] || jobs=1
    corpus=$work/$target/corpus
    dir=$run/$target
    mkdir -p "$corpus" "$dir/findings" "$dir/logs"
    # shellcheck disable=SC2046
    (cd "$dir/logs" && "$bin/fuzz_$target" -jobs="$jobs" -workers="$jobs" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$dir/findings/" $(options "$target") \
        "$corpus" "$root/fuzz/corpus/$target" >/dev/null 2>&1) &
done
wait

status=0
printf '%-8s %12s %16s %10s %s\n' target exec/s executions findings "play events"
for target in "${targets[@]}"; do
    dir=$run/$target
    units=$(cat "$dir"/logs/fuzz-*.log 2>/dev/null |
        awk '/stat::number_of_executed_units/ { n += $2 } END { print n + 0 }')
    events=$(cat "$dir"/logs/fuzz-*.log 2>/dev/null |
        awk '/^play events:/ { n += $3 } END { print n + 0 }')
    findings=$(find "$dir/findings" -type f \( -name 'crash-*' -o -name 'timeout-*' \
        -o -name 'leak-*' -o -name 'oom-*' \) 2>/dev/null | wc -l)
    [ "$target" = play ] || events=-
    printf '%-8s %12s %16s %10s %s\n' "$target" $(( units / seconds )) "$units" "$findings" "$events"
    if [ "$findings" -gt 0 ]; then
        status=1
        find "$dir/findings" -type f | sed 's/^/  finding: /'
        grep -h -m1 -E 'broken|ERROR: ' "$dir"/logs/fuzz-*.log | sed 's/^/  /' | head -5
    fi
done
echo "This run's findings and logs: $run"
exit $status
