#!/usr/bin/env bash
# The program as `cmake --install` leaves it under a prefix: every file in its place, the program
# running headless, and its window opening under a private Xvfb on each back end, loaded from the
# prefix's own module folder, and closing with Ctrl+Q.
#   install_test.sh PREFIX
set -euo pipefail
prefix=$1
program=$prefix/bin/quinterra

for file in bin/quinterra lib/quinterra/quinterra-x11.so lib/quinterra/quinterra-sdl.so \
    share/icons/hicolor/32x32/apps/quinterra.png share/applications/quinterra.desktop \
    share/metainfo/org.quinterra.quinterra.metainfo.xml \
    share/man/man6/quinterra.6; do
    [ -s "$prefix/$file" ] || { echo "install: $file is missing under $prefix" >&2; exit 1; }
done
# The icon at each size is the 32 px art with each pixel made a square of whole pixels.
icons=$prefix/share/icons/hicolor
for size in 64 96 128 192 256 512; do
    [ -s "$icons/${size}x${size}/apps/quinterra.png" ] ||
        { echo "install: the ${size}x${size} icon is missing under $prefix" >&2; exit 1; }
    cmp -s <(convert "$icons/${size}x${size}/apps/quinterra.png" rgb:-) \
        <(convert "$icons/32x32/apps/quinterra.png" -sample "${size}x${size}" rgb:-) ||
        { echo "install: the ${size}x${size} icon is not the art scaled by $((size / 32))" >&2; exit 1; }
done

"$program" --version
title=$(echo state | "$program" --headless --memory-store)
case "$title" in
    '{"title":"Quinterra",'*) ;;
    *) echo "install: the installed headless driver answered: $title" >&2; exit 1 ;;
esac

# shellcheck source-path=SCRIPTDIR source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
session_start
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
for backend in x11 sdl; do
    QUINTERRA_BACKEND=$backend start_program
    wait_for_window 10
    grep -q "$prefix/lib/quinterra/quinterra-$backend.so" "/proc/$program_pid/maps" ||
        fail "the $backend window did not come from $prefix/lib/quinterra"
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    wait_until 10 "end after Ctrl+Q" program_ended
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" = 0 ] || fail "the installed $backend window ended with $status after Ctrl+Q"
done
echo "install: all checks passed"
