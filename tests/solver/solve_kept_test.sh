#!/usr/bin/env bash
# --solve-kept: a game played part of the way and kept in a store is solved from where it
# stands; the script, run with --resume on a copy of the store, plays it on to the win, and the
# store solved from is left as it was.
#
#   bash solve_kept_test.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# Each case: the deal, and how many lines of its own solution are played before it is kept (the
# opening dialogs, then some of the moves).
for case in "klondike 1 --draw 3:40" "klondike 4 --draw 1 --scoring standard:30" "spider 1:60" \
    "freecell 5:30"; do
    deal=${case%%:*}
    lines=${case##*:}
    name=${deal// /_}
    # shellcheck disable=SC2086
    "$program" --solve $deal > "$work/$name.full.qs" || { fail "$deal: no solution"; continue; }
    { head -n "$lines" "$work/$name.full.qs"; echo quit; } > "$work/$name.part.qs"
    "$program" --headless --store "$work/$name.db" --resume --script "$work/$name.part.qs" \
        > /dev/null || { fail "$deal: the first part does not play"; continue; }
    "$program" --store "$work/$name.db" --export-registry > "$work/$name.before.reg"
    "$program" --solve-kept --store "$work/$name.db" > "$work/$name.kept.qs"
    status=$?
    head -n 1 "$work/$name.kept.qs" | grep -q "^# quinterra --solve-kept: ${deal%% *} " ||
        fail "$deal: exit $status, first line $(head -n 1 "$work/$name.kept.qs")"
    "$program" --store "$work/$name.db" --export-registry > "$work/$name.after.reg"
    cmp -s "$work/$name.before.reg" "$work/$name.after.reg" || fail "$deal: the store changed"
    # The script starts from the kept table: no dialog, no deal.
    grep -q "^menu" "$work/$name.kept.qs" && fail "$deal: the script deals anew"
    cp "$work/$name.db" "$work/$name.copy.db"
    output=$("$program" --headless --store "$work/$name.copy.db" --resume \
        --script "$work/$name.kept.qs" 2>&1)
    [[ $(grep "^message:" <<< "$output") == "message: You won!" ]] ||
        fail "$deal: the replay ends otherwise: $(grep -E '^(message|error)' <<< "$output")"
    tail -n 1 <<< "$output" | grep -q '"inProgress":false' || fail "$deal: still in progress"
done

# Without a kept game there is nothing to solve.
"$program" --headless --store "$work/empty.db" --script /dev/null > /dev/null
"$program" --solve-kept --store "$work/empty.db" > "$work/empty.out" 2> "$work/empty.err"
status=$?
[[ $status == 1 && ! -s $work/empty.out ]] && grep -q "no game in progress is kept" "$work/empty.err" ||
    fail "no kept game: exit $status, $(cat "$work/empty.err")"
exit $failed
