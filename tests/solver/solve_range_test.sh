#!/usr/bin/env bash
# --solve-range: as many threads as the CPUs the process may run on, as deals, or as asked; its
# memory stays that of its threads' searches however long the range.
#
#   bash solve_range_test.sh PROGRAM ADDRESS_LIMIT_KB|unlimited
set -u
program=$1
address_limit=$2
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# The summary's thread count, or the whole output when there is none.
threads_of() {
    local output
    output=$("$@" 2>&1)
    if [[ $output =~ ms\ on\ ([0-9]+)\ threads, ]]; then
        echo "${BASH_REMATCH[1]}"
    else
        echo "$output"
    fi
}

quick=(freecell 1 6 --max-positions 1)
[ "$(threads_of taskset -c 0 "$program" --solve-range "${quick[@]}")" = 1 ] ||
    fail "one CPU allowed: not one thread"
if (($(nproc --all) >= 2)); then
    [ "$(threads_of taskset -c 0,1 "$program" --solve-range "${quick[@]}")" = 2 ] ||
        fail "two CPUs allowed: not two threads"
fi
[ "$(threads_of taskset -c 0 "$program" --solve-range "${quick[@]}" --threads 4)" = 4 ] ||
    fail "--threads 4 on one CPU is not honoured"
[ "$(threads_of "$program" --solve-range freecell 1 2 --max-positions 1 --threads 8)" = 2 ] ||
    fail "more threads than deals"

# The first lines of a range of 10^8 deals, and of the longest range there is, within an address
# space far smaller than a slot per deal would take; the program ends on the closed pipe.
for last in 100000000 2147483647; do
    lines=$( (ulimit -v "$address_limit" &&
        exec "$program" --solve-range freecell 1 "$last" --max-positions 1 --threads 2) 2>&1 |
        head -n 300)
    expected=$(seq 1 300)
    [ "$(cut -d' ' -f1 <<<"$lines")" = "$expected" ] ||
        fail "1..$last: $(head -n 3 <<<"$lines")"
done
exit $failed
