#!/usr/bin/env bash
# Games that end across kill -9s: FreeCell deals won by the scripts `--solve` prints and games of
# the three types resigned with Deal (or Exit), each run killed at a random moment and the program started
# again with --resume. At the end the records count every game that ended once, by its result.
#
# How the games that ended are counted: the table that comes back after each kill is compared
# with what was on it before. A won game's table is one of the positions of its solution (the
# same script run once without a kill prints them all); it comes back at the position it reached,
# and the next round plays on from there. Once the table is empty after the last move or the one
# before it was printed, the game was won; empty earlier, it was lost from the table, which fails.
# A resigned game ended when the table that comes back is no longer it (a Deal's new game has a
# number no earlier deal had: the virtual clock at the deal, which each round sets apart).
#
#   bash kill_records_test.sh PROGRAM [ROUNDS]   (default 40)
set -euo pipefail
program=$1
rounds=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store=$work/store.sqlite3
RANDOM=${QUINTERRA_KILL_SEED:-11}
types=(FreeCell Klondike Spider)
deals=(1 2 3)

fail() {
    echo "round $round: $*" >&2
    exit 1
}

# For each deal: its winning script's dealing lines, its moves one a line (each with its idle)
# and the table after the deal and after every move (the last one the won game's).
for n in "${deals[@]}"; do
    "$program" --solve freecell "$n" | grep -v '^#' | sed '$d' >"$work/win$n.qs"
    awk 'f { print } /^idle$/ && !f { f = 1 }' "$work/win$n.qs" | paste -d '\n' - - |
        grep -v '^idle$' >"$work/moves$n"
    awk '{ print } /^idle$/ { print "state" }' "$work/win$n.qs" |
        "$program" --headless --memory-store | grep '^{' >"$work/golden$n"
    [ "$(wc -l <"$work/golden$n")" -eq $(($(wc -l <"$work/moves$n") + 1)) ] ||
        { echo "deal $n: the solution's tables are not one a move" >&2; exit 1; }
done

# The table that comes back, once the automatic moves its last action left due have gone on.
table() {
    printf 'idle\nstate\n' | "$program" --headless --store "$store" --resume 2>"$work/back.err" |
        grep '^{'
    if grep -q 'cannot be restored' "$work/back.err"; then
        fail "the kept table could not be read: $(cat "$work/back.err")"
    fi
}

# The moves of deal $1 after position $2, each followed by the table it leaves.
moves_from() {
    tail -n +$(($2 + 1)) "$work/moves$1" | sed 's/$/\nidle\nstate/'
}

wins=0 resigned_freecell=0 resigned_klondike=0 resigned_spider=0 resumed=0
plan=none      # win: the table is deal $game at position $at of its solution
game=0 at=0
before=$(table)
for round in $(seq 1 "$rounds"); do
    # Each round's Deal comes at its own virtual time, so at its own deal number.
    ticks=$((1000 + 10 * round))
    kind=resign
    if [[ $before == *'"inProgress":false'* ]]; then
        if [ $((RANDOM % 3)) -lt 2 ]; then
            kind=win game=${deals[$((RANDOM % 3))]} at=-1
            { sed '/^idle$/q' "$work/win$game.qs"; echo state; moves_from "$game" 0; } \
                >"$work/play.qs"
        else
            kind=other
            printf 'menu variation\nselect 1013 %s\nok\ntick %d\nmenu deal\nidle\nstate\n' \
                "${types[$((RANDOM % 3))]}" "$ticks" >"$work/play.qs"
        fi
    elif [ "$plan" = win ] && [ $((RANDOM % 4)) -ne 0 ]; then
        kind=win
        moves_from "$game" "$at" >"$work/play.qs"
    elif [ $((RANDOM % 3)) -ne 0 ]; then
        printf 'tick %d\nmenu deal\nok\nidle\nstate\n' "$ticks" >"$work/play.qs"
    else
        # Exit resigns too, and leaves the table empty for a game to be won.
        printf 'menu exit\nok\n' >"$work/play.qs"
    fi
    ms=$((1 + RANDOM % 50))
    # (In a subshell, so that the shell does not report the kill.)
    (timeout -s KILL "0.0$(printf '%02d' "$ms")" \
        "$program" --headless --store "$store" --resume --script "$work/play.qs" \
        >"$work/killed.out" 2>&1 || true) 2>/dev/null
    after=$(table)
    printed=$(grep -c '^{' "$work/killed.out" || true)
    plan=none
    case $kind in
        win)
            # The last position known to be reached: the one the round started from, or the
            # last one it printed.
            last=$((at + printed))
            if [[ $after == *'"inProgress":true'* ]]; then
                position=$(grep -nxF -- "$after" "$work/golden$game" | head -1 | cut -d: -f1 || true)
                [ -n "$position" ] || fail "deal $game came back at no position of its solution"
                position=$((position - 1))
                [ "$position" -ge "$last" ] && [ "$position" -le $((last + 1)) ] ||
                    fail "deal $game came back at move $position, not at $last or the next"
                resumed=$((resumed + 1))
                plan=win at=$position
            elif [ "$last" -ge $(($(wc -l <"$work/moves$game") - 1)) ]; then
                wins=$((wins + 1))
            elif [ "$last" -ge 0 ]; then
                fail "deal $game left the table at move $last of $(wc -l <"$work/moves$game")"
            fi
            ;;
        resign)
            if [ "$after" != "$before" ]; then
                case $before in
                    *'"game":"Freecell"'*) resigned_freecell=$((resigned_freecell + 1)) ;;
                    *'"game":"Klondike"'*) resigned_klondike=$((resigned_klondike + 1)) ;;
                    *) resigned_spider=$((resigned_spider + 1)) ;;
                esac
            fi
            ;;
    esac
    before=$after
done

# A record's value, read without --resume so that nothing is restored or kept.
record() {
    local hex
    hex=$(printf 'registry\n' | "$program" --headless --store "$store" |
        KEY="[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\$1]" NAME="\"$2\"=dword:" awk '
            /^\[/ { inside = $0 == ENVIRON["KEY"] }
            inside && index($0, ENVIRON["NAME"]) == 1 { print substr($0, length(ENVIRON["NAME"]) + 1) }')
    echo $((16#${hex:-0}))
}
got="FreeCell won $(record Freecell Wins), lost $(record Freecell Loses); Spider won $(record 'Spider\1' Wins), lost $(record 'Spider\1' Loses)"
want="FreeCell won $wins, lost $resigned_freecell; Spider won 0, lost $resigned_spider"
echo "rounds: $rounds; games won: $wins (games cut short by a kill and come back at their position: $resumed); resigned: FreeCell $resigned_freecell, Klondike $resigned_klondike, Spider $resigned_spider"
if [ "$got" != "$want" ]; then
    echo "the records say: $got; the games that ended: $want" >&2
    exit 1
fi
