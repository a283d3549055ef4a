#!/usr/bin/env bash
# With no display the program says so and ends with 1, instead of running unseen.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" \
    timeout 20 "$program" --store "$work/store.sqlite3" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 1 ]; then
    echo "expected exit code 1, got $status"
    exit 1
fi
grep -q 'cannot open a window' <<<"$output" || { echo "no message about the missing display"; exit 1; }
