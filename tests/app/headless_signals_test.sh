#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP close the headless driver's program as `quit` does, saving the last
# game type, and the run ends with 128 + the signal's number:
# - TERM while the driver waits for a line on standard input, Klondike chosen before;
# - INT mid-script, within a long `tick` (Klondike chosen before), commands still after it;
# - HUP on standard input while the variation dialog is open: it is cancelled, FreeCell stays.
# Each run starts on an empty store, so the type is stored only when the program closed.
#   headless_signals_test.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
driver=
cleanup() {
    if [ -n "$driver" ]; then
        kill -KILL "$driver" 2>/dev/null || true
    fi
    exec 3>&-
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "headless signals: $*" >&2
    [ -s "$work/err" ] && { echo "--- stderr:" >&2; cat "$work/err" >&2; }
    exit 1
}

choose_klondike=$'menu variation\nselect 1013 Klondike\nok\n'

# run SIGNAL TYPE SCRIPT-LINES [--script]: the driver given the lines (on a pipe kept open, or
# as a script file), the signal once it has printed the reply of the last `dialog` or `state`.
run() {
    local signal=$1 type=$2 lines=$3 mode=${4:-stdin}
    rm -f "$work/store.sqlite3"* "$work/out" "$work/err"
    if [ "$mode" = script ]; then
        printf '%s' "$lines" >"$work/script.qs"
        env --default-signal=TERM,INT,HUP "$program" --headless --store "$work/store.sqlite3" \
            --script "$work/script.qs" >"$work/out" 2>"$work/err" &
        driver=$!
    else
        rm -f "$work/input"
        mkfifo "$work/input"
        env --default-signal=TERM,INT,HUP "$program" --headless --store "$work/store.sqlite3" \
            <"$work/input" >"$work/out" 2>"$work/err" &
        driver=$!
        exec 3>"$work/input"
        printf '%s' "$lines" >&3
    fi
    local deadline=$((SECONDS + 20))
    until grep -q '^{' "$work/out" 2>/dev/null; do
        kill -0 "$driver" 2>/dev/null || fail "SIG$signal: the driver ended before its reply"
        [ "$SECONDS" -lt "$deadline" ] || fail "SIG$signal: no reply from the driver"
        sleep 0.02
    done
    kill -"$signal" "$driver"
    local status=0
    wait "$driver" || status=$?
    driver=
    exec 3>&-
    local expected=$((128 + $(kill -l "$signal")))
    [ "$status" = "$expected" ] || fail "SIG$signal: exit code $status, expected $expected"
    [ ! -s "$work/err" ] || fail "SIG$signal: the driver wrote to stderr"
    "$program" --store "$work/store.sqlite3" --export-registry >"$work/store.reg"
    grep -q "^\"LastQuinterra\"=dword:0000000$type" "$work/store.reg" ||
        fail "SIG$signal: the last game type $type was not saved: $(cat "$work/store.reg")"
}

run TERM 2 "${choose_klondike}state"$'\n'
run INT 2 "${choose_klondike}state"$'\ntick 100000000\nstate\n' script
run HUP 1 $'menu variation\ndialog\n'
echo "headless signals: all checks passed"
