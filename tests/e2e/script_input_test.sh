#!/usr/bin/env bash
# A headless script that cannot be read ends the run with exit code 2 and the reason, and an
# error quotes no more than an excerpt of an enormous line.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# expect STATUS MESSAGE COMMAND...: the command's exit code and all it writes on standard error.
expect() {
    local status=$1 message=$2
    shift 2
    local got
    got=$("$@" 2>&1 >/dev/null)
    local code=$?
    [ "$code" -eq "$status" ] || fail "$*: exit code $code, expected $status"
    [ "$got" = "$message" ] || fail "$*: message '$got', expected '$message'"
}

mkdir "$work/folder"
expect 2 "quinterra: cannot read $work/folder: Is a directory" \
    "$program" --headless --memory-store --script "$work/folder"
expect 2 "quinterra: cannot read $work/missing.qs: No such file or directory" \
    "$program" --headless --memory-store --script "$work/missing.qs"
expect 2 "quinterra: cannot read standard input: Is a directory" \
    "$program" --headless --memory-store <"$work/folder"

# One line of 8 MB: the error quotes its first 200 bytes and says how many there were.
{
    echo state
    head -c 8000000 /dev/zero | tr '\0' x
    echo
} >"$work/long.qs"
expect 2 "error: line 2: unknown command '$(printf 'x%.0s' {1..200})... [cut: the first 200 of 8000000 bytes]'" \
    "$program" --headless --memory-store --script "$work/long.qs"

exit $failed
