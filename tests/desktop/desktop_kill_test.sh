#!/usr/bin/env bash
# The window program ended under the player during random play in the three games, in the real
# window under a private Xvfb: kill -9, SIGTERM, or the X display lost (the x11 back end; the
# server is killed and another started), at a random moment (while cards fly, during a drag, in
# a dialog, during the opening deal). Then the window starts again on the same store, and:
# - the kept table is one the program reads back (nothing is set aside);
# - the window shows, pixel for pixel, what the headless driver's --resume shows of that store,
#   the table of the last finished action (a drag's cards back on their source).
#
#   desktop_kill_test.sh PROGRAM [ROUNDS]   (default 6; the report's figures use 500)
# Prints, per way of ending and moment, how many rounds there were. Exit 77 (skipped) only when
# there is no Xvfb at all.
set -euo pipefail
program=$1
rounds=${2:-6}
command -v Xvfb >/dev/null || {
    echo "skipped: no Xvfb"
    exit 77
}
# shellcheck source-path=SCRIPTDIR source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
session_start
backend=${QUINTERRA_BACKEND:-x11}
RANDOM=${QUINTERRA_KILL_SEED:-5}
types=(Freecell Klondike Spider)
ends=(KILL TERM)
[ "$backend" = x11 ] && ends+=(display)
moments=(flight drag dialog deal)
store=$QUINTERRA_STORE
declare -A seen
in_progress=0

# What the headless driver shows of a copy of the store with --resume, once the cards rest.
expected_picture() {
    rm -f "$session"/copy.sqlite3*
    local file
    for file in "$store" "$store"-wal; do
        [ -e "$file" ] && cp "$file" "$session/copy.sqlite3${file#"$store"}"
    done
    printf 'idle\nscreenshot %s\n' "$session/expected.png" |
        "$program" --headless --store "$session/copy.sqlite3" --resume >/dev/null \
            2>"$session/resume.err" || fail "the headless driver could not restore the store"
    if grep -q 'cannot be restored' "$session/resume.err"; then
        fail "round $round: the kept table could not be read: $(cat "$session/resume.err")"
    fi
}

shows_expected() {
    shot restored && compare -metric AE "$session/restored.png" "$session/expected.png" null: 2>/dev/null
}

# Whether the store holds a game on the table: the opening deal has come to rest.
table_kept() {
    "$program" --export-registry 2>/dev/null | grep -q '^"Table"=hex:..'
}

# A random card-sized press on the table: the work area is y 26 to 294.
random_point() {
    echo $((5 + RANDOM % 230)) $((40 + RANDOM % 240))
}

drag() {  # drag X1 Y1 X2 Y2, released
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1 \
        mousemove --window "$window" $((($1 + $3) / 2)) $((($2 + $4) / 2)) \
        mousemove --window "$window" "$3" "$4" mouseup 1
}

for round in $(seq 1 "$rounds"); do
    # A game of a random type when none is on the table, dealt in the window below.
    type=${types[$((RANDOM % 3))]}
    printf 'menu variation\nselect 1013 %s\nok\n' "$type" |
        "$program" --headless --store "$store" --resume >/dev/null 2>&1 || true
    expected_picture
    env --default-signal=TERM "$program" --scale 1 >"$session/program.out" \
        2>"$session/program.err" &
    program_pid=$!
    wait_for_window 10
    # The table that came back, as the headless driver restores it, once the cards rest.
    wait_until 10 "the restored table of round $round" shows_expected
    [[ $(xdotool getwindowname "$window") == *'('* ]] && in_progress=$((in_progress + 1))
    [ ! -s "$session/program.err" ] || fail "round $round: the program said $(cat "$session/program.err")"
    xdotool windowfocus --sync "$window"

    moment=${moments[$((RANDOM % ${#moments[@]}))]}
    end=${ends[$((round % ${#ends[@]}))]}
    if [[ $(xdotool getwindowname "$window") != *'('* ]] || [ "$moment" = deal ]; then
        # Deal asks its question over a game in progress.
        menu deal
        sleep 0.1
        xdotool key --window "$window" Return 2>/dev/null || true
        if [ "$moment" = deal ]; then
            sleep "0.$((RANDOM % 10))"
        else
            wait_until 10 "the end of the opening deal" table_kept
        fi
    fi
    if [ "$moment" != deal ]; then
        for _ in $(seq 0 $((RANDOM % 6))); do
            # shellcheck disable=SC2046
            drag $(random_point) $(random_point)
            sleep "0.$((RANDOM % 3))"
        done
        case $moment in
            flight) drag $(random_point) $(random_point); sleep "0.0$((RANDOM % 10))" ;;
            drag)
                # shellcheck disable=SC2046
                xdotool mousemove --window "$window" $(random_point) mousedown 1 \
                    mousemove --window "$window" $(random_point)
                sleep 0.05
                ;;
            dialog) menu select-game; sleep 0.2 ;;
        esac
    fi
    seen[$end $moment]=$((${seen[$end $moment]:-0} + 1))
    case $end in
        KILL | TERM) kill -"$end" "$program_pid" ;;
        display)
            end_process "$xvfb_pid"
            xvfb_pid=
            ;;
    esac
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    xdotool mouseup 1 2>/dev/null || true
    if [ -z "$xvfb_pid" ]; then
        start_xvfb
    fi
done

# The last round's table comes back too.
expected_picture
start_program
wait_for_window 10
wait_until 10 "the restored table at the end" shows_expected
for key in "${!seen[@]}"; do
    echo "$key: ${seen[$key]}"
done | sort
echo "desktop kills: $rounds rounds ($in_progress started on a game in progress), every table back as the headless driver restores it"
