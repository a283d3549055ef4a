#!/usr/bin/env bash
# With no display the program says so, in one line of its own, and ends with 1 instead of running
# unseen: with a runtime directory and without one (where Wayland cannot be looked for), and with
# the X11 back end asked for by name (which says that no display is set).
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hint="Is a display available? Use --headless to run without one."
failed=0
# case NAME EXPECTED-LINE ENV...: the program's whole output is EXPECTED-LINE.
case_of() {
    local name=$1 expected=$2
    shift 2
    local output status
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$@" \
        timeout 20 "$program" --store "$work/store.sqlite3" 2>&1)
    status=$?
    if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
        printf '%s: exit code %s (expected 1), output:\n%s\nexpected:\n%s\n' \
            "$name" "$status" "$output" "$expected"
        failed=1
    fi
}
case_of "runtime directory" "quinterra: cannot open a window (no display found). $hint" \
    XDG_RUNTIME_DIR="$work"
case_of "no runtime directory" "quinterra: cannot open a window (no display found). $hint"
case_of "x11 by name" "quinterra: cannot open a window (DISPLAY names no X display). $hint" \
    XDG_RUNTIME_DIR="$work" QUINTERRA_BACKEND=x11
exit $failed
