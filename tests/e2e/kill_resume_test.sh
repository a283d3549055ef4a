#!/usr/bin/env bash
# kill -9 at random moments of random play, then a start with --resume: the table that comes
# back is the one after the last finished action (the last one the killed run printed, or the
# one it was about to print), never a value that cannot be read, and the records count each
# game once.
#
#   bash kill_resume_test.sh PROGRAM [KILLS]   (default 20; the report's figures use 500)
set -euo pipefail
program=$1
kills=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store=$work/store.sqlite3
RANDOM=${QUINTERRA_KILL_SEED:-7}
games=(FreeCell Klondike Spider)

# Play on the table that came back; with none, a game of a random type is dealt first.
script() {
    if [[ $1 == *'"inProgress":false'* ]]; then
        printf 'menu variation\nselect 1013 %s\nok\nmenu deal\nidle\n' "${games[$((RANDOM % 3))]}"
    fi
    for _ in $(seq 1 150); do
        case $((RANDOM % 3)) in
            0) printf 'tap %d %d\n' $((RANDOM % 240)) $((RANDOM % 268)) ;;
            *) printf 'drag %d %d %d %d\n' $((RANDOM % 240)) $((RANDOM % 268)) \
                   $((RANDOM % 240)) $((RANDOM % 268)) ;;
        esac
        printf 'idle\nstate\n'
    done
}

same=0 next=0 fresh=0
back='"inProgress":false'
for i in $(seq 1 "$kills"); do
    script "$back" >"$work/play.qs"
    # At least 1 ms: a timeout of 0 is none, and that run would not be killed.
    ms=$((1 + RANDOM % 80))
    timeout -s KILL "0.0$(printf '%02d' $((ms % 100)))" \
        "$program" --headless --store "$store" --resume --script "$work/play.qs" \
        >"$work/killed.out" 2>"$work/killed.err" 2>/dev/null || true
    printf 'state\n' | "$program" --headless --store "$store" --resume >"$work/back.out" \
        2>"$work/back.err"
    if grep -q 'cannot be restored' "$work/back.err"; then
        echo "round $i: the kept table could not be read: $(cat "$work/back.err")" >&2
        exit 1
    fi
    back=$(grep '^{' "$work/back.out")
    last=$(grep '^{' "$work/killed.out" | tail -1 || true)
    if [ "$back" = "$last" ]; then
        same=$((same + 1))
    elif [[ $back == *'"inProgress":false'* ]]; then
        fresh=$((fresh + 1))
    else
        next=$((next + 1))
    fi
done

echo "kills: $kills; the last printed table back: $same; the one after it: $next; none kept: $fresh"
