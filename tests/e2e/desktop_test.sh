#!/usr/bin/env bash
# The desktop window under Xvfb: deal FreeCell game 7 through the menu with xdotool, drag a card
# to a free cell, and compare a screenshot of the window with the headless driver's picture of the
# same moves (the same pixels on every back end); then a second start must end with 0 while the
# first keeps running. Needs Xvfb, xdotool and ImageMagick; skipped (77) without them.
#   desktop_test.sh PROGRAM WORK_DIR
set -euo pipefail
program=$1
work=$2
for tool in Xvfb xdotool import convert compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
store=$work/store.sqlite3
# In sanitizer builds: the X and D-Bus libraries under SDL keep allocations until the process
# ends; the program's own memory is checked by the headless runs.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

xvfb_pid=
first_pid=
cleanup() {
    if [ -n "$first_pid" ]; then kill "$first_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$work/display")

# The reference: the same moves through the headless driver.
cat >"$work/moves.qs" <<'SCRIPT'
menu select-game
text 1002 7
ok
idle
drag 18 120 18 20
idle
screenshot reference.png
SCRIPT
(cd "$work" && "$program" --headless --memory-store --script moves.qs)

"$program" --store "$store" --scale 1 >"$work/first.log" 2>&1 &
first_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Quinterra' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 240 ] && [ "$HEIGHT" = 320 ] || { echo "window is ${WIDTH}x${HEIGHT}"; exit 1; }

click() {  # screen pixel of the handheld's screen
    xdotool mousemove $((X + $1)) $((Y + $2)) click 1
    sleep 0.3
}
click 20 307      # the menu bar's "Menu" button
click 40 193      # "Select game #"
xdotool type 7
xdotool key Return
sleep 6           # the deal animation
# The drag begins at the first move with the button held, on the card under the stylus.
xdotool mousemove $((X + 18)) $((Y + 146)) mousedown 1
sleep 0.1
xdotool mousemove $((X + 19)) $((Y + 146))
sleep 0.2
xdotool mousemove $((X + 18)) $((Y + 46))
sleep 0.2
xdotool mouseup 1
sleep 1

import -window root "$work/root.png"
convert "$work/root.png" -crop "240x320+$X+$Y" +repage "$work/window.png"

pixel() {  # "r,g,b" of the window's pixel
    convert "$work/window.png" -format \
        "%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)]" info:
}
status=0
expect_pixel() {
    local got
    got=$(pixel "$1" "$2")
    if [ "$got" != "$3" ]; then
        echo "pixel ($1, $2) is $got, expected $3 ($4)"
        status=1
    fi
}
expect_pixel 120 276 0,128,0 "the table"
expect_pixel 5 77 0,0,0 "the outline of column 0's first card"
expect_pixel 8 80 255,255,255 "the face of column 0's first card"
differing=$(compare -metric AE "$work/window.png" "$work/reference.png" null: 2>&1 || true)
if [ "$differing" != 0 ]; then
    echo "$differing pixels differ from the headless picture (see $work)"
    status=1
fi

# A second start brings the first forward and ends with 0; the first keeps running.
timeout 10 "$program" --store "$store" --scale 1 >"$work/second.log" 2>&1
kill -0 "$first_pid"
# Without a window manager the keys go to the window under the pointer.
xdotool mousemove $((X + 120)) $((Y + 250)) key ctrl+q
timeout 10 tail --pid="$first_pid" -f /dev/null
wait "$first_pid"
first_pid=
exit $status
