#!/usr/bin/env bash
# Resizing the x11 back end's window under a private Xvfb whose screen shows up to 10 times the
# handheld's (2400 x 3200):
# - the window's pictures take no memory of the window's size: with the address space limited to
#   what the program holds and 20 MB more (a copy of the window at scale 10 would be 30 MB), the
#   window grown to 2400 x 3200 shows the table at scale 10, and its menu opens there;
# - a 32000 x 32000 window is shown at no larger scale than the screen can show (10, where the
#   window's own scale of 100 would take 9.6 MB for one row of the screen): the program's
#   address space never grows by that much.
#   desktop_resize_test.sh PROGRAM
# Exit 77 (skipped) only when there is no Xvfb at all.
set -euo pipefail
program=$1
command -v Xvfb >/dev/null || {
    echo "skipped: no Xvfb"
    exit 77
}
xvfb_screen=2400x3200x24
# shellcheck source-path=SCRIPTDIR source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
session_start
# One malloc arena: the threads' own would each reserve 64 MB of address space, at times of
# their own, which the limit below must not depend on.
export MALLOC_ARENA_MAX=1

window_gone() { [ -z "$(xdotool search --all --onlyvisible --class quinterra 2>/dev/null)" ]; }
vm_kb() { awk '/^VmSize:/ {print $2}' /proc/"$program_pid"/status; }
peak_kb() { awk '/^VmPeak:/ {print $2}' /proc/"$program_pid"/status; }
resized_to() {  # resized_to W H: the server has the window at that size
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 1
    grep -q -x "WIDTH=$1" <<<"$geometry" && grep -q -x "HEIGHT=$2" <<<"$geometry"
}
# The screen pixel (X, Y) as "R G B".
screen_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 "rgb:$session/pixel.rgb" 2>/dev/null &&
        od -An -tu1 -N3 "$session/pixel.rgb" | tr -s ' ' | sed 's/^ //'
}

# The most the program holds while it starts and shows its window (sampled, since a start can
# briefly hold more than it keeps), then a start limited to that and 20 MB more.
start_program
holds=0
sample_holds() {
    local now
    now=$(vm_kb 2>/dev/null) || return 0
    [ -z "$now" ] || [ "$now" -le "$holds" ] || holds=$now
}
window_after_sampling() { sample_holds; find_window; }
wait_until 10 "mapped window" window_after_sampling
for _ in $(seq 25); do
    sample_holds
    sleep 0.02
done
end_process "$program_pid"
program_pid=
wait_until 5 "the first window gone" window_gone
prlimit --as=$(((holds + 20 * 1024) * 1024)) "$program" --scale 1 >"$session/program.out" 2>"$session/program.err" &
program_pid=$!
wait_for_window 10
xdotool windowmove --sync "$window" 0 0
xdotool windowsize "$window" 2400 3200
wait_until 5 "the window at 2400 x 3200" resized_to 2400 3200
# The picture at scale 10 fills the window. The "Menu" button, then the pop-up's last row, white
# where the table is green while it is closed.
popup_shown() { [ "$(screen_pixel 1005 2845)" = "255 255 255" ]; }
table_shown() { [ "$(screen_pixel 1205 2505)" = "0 128 0" ]; }
wait_until 5 "the table at scale 10" table_shown
xdotool mousemove 155 3075 click 1
wait_until 5 "the menu at scale 10" popup_shown
kill -0 "$program_pid" || fail "the program ended after the resize"

# Without the limit.
xdotool key --clearmodifiers ctrl+q
end_process "$program_pid"
program_pid=
wait_until 5 "the limited window gone" window_gone
start_program
wait_for_window 10
xdotool windowmove --sync "$window" 0 0
before=$(peak_kb)
xdotool windowsize "$window" 32000 32000
wait_until 5 "the window at 32000 x 32000" resized_to 32000 32000
# Back to the screen's size: the program handles the resizes in order, so once the table is shown
# at scale 10 the large window has been handled, and the peak says what it took.
xdotool windowsize "$window" 2400 3200
wait_until 5 "the window at 2400 x 3200 again" resized_to 2400 3200
wait_until 5 "the table at scale 10 after the large window" table_shown
grown=$(($(peak_kb) - before))
[ "$grown" -lt $((4 * 1024)) ] || fail "the 32000 x 32000 window took $grown kB more"
xdotool key --clearmodifiers ctrl+q
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_until 10 "end after Ctrl+Q" program_ended
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" = 0 ] || fail "the program ended with $status after Ctrl+Q"
echo "desktop resize: all checks passed"
