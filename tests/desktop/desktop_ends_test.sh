#!/usr/bin/env bash
# The ends the program does not choose, in the real window under a private Xvfb: each keeps what
# a close keeps, here the last game type, written when the main window closes. Each start has an
# empty store, so the type is in the store only when the program closed as Ctrl+Q closes it.
# - SIGTERM, SIGINT and SIGHUP close the program as its close button does (SIGINT with the
#   "Select game #" dialog open, which is cancelled first) and it ends with 0, as after a close;
# - another client destroying the window (x11 back end), the server dropping the connection
#   (xdotool windowkill, x11) and the server going away (x11): one line on stderr, exit 1.
#   desktop_ends_test.sh PROGRAM
# Exit 77 (skipped) only when there is no Xvfb at all.
set -euo pipefail
program=$1
command -v Xvfb >/dev/null || {
    echo "skipped: no Xvfb"
    exit 77
}
# shellcheck source-path=SCRIPTDIR source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
session_start
backend=${QUINTERRA_BACKEND:-x11}

# A start on an empty store, with the signals at their defaults whatever the test runner left.
start_fresh() {
    rm -f "$QUINTERRA_STORE" "$QUINTERRA_STORE"-wal "$QUINTERRA_STORE"-shm
    env --default-signal=TERM,INT,HUP "$program" --scale 1 \
        >"$session/program.out" 2>"$session/program.err" &
    program_pid=$!
    wait_for_window 10
}

# ends_with CODE WHAT: the program ends within 10 s with CODE, the last game type stored.
ends_with() {
    program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
    wait_until 10 "end after $2" program_ended
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" = "$1" ] || fail "the program ended with $status after $2, expected $1"
    "$program" --export-registry >"$session/store.reg" 2>&1 ||
        fail "the store cannot be read after $2: $(cat "$session/store.reg")"
    grep -q '^"LastQuinterra"=dword:00000001' "$session/store.reg" ||
        fail "the last game type was not saved after $2: $(cat "$session/store.reg")"
}

# says LINE WHAT: standard error is that one line.
says() {
    [ "$(cat "$session/program.err")" = "$1" ] ||
        fail "after $2 the program said '$(cat "$session/program.err")', expected '$1'"
}

for signal in TERM INT HUP; do
    start_fresh
    if [ "$signal" = INT ]; then
        xdotool windowfocus --sync "$window"
        menu select-game
        wait_until 5 "number dialog" title_is "Dialog"
    fi
    kill -"$signal" "$program_pid"
    ends_with 0 "SIG$signal"
    says "" "SIG$signal"
done

if [ "$backend" = x11 ]; then
    start_fresh
    xdotool windowclose "$window"
    ends_with 1 "another client destroyed the window"
    says "quinterra: another program destroyed the window" "the window was destroyed"

    start_fresh
    xdotool windowkill "$window"
    ends_with 1 "the server closed the connection"
    says "quinterra: the connection to the X display was lost" "the connection was closed"

    start_fresh
    end_process "$xvfb_pid"
    xvfb_pid=
    ends_with 1 "the X server ended"
    says "quinterra: the connection to the X display was lost" "the X server ended"
fi
echo "desktop ends: all checks passed"
