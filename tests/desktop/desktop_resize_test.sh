#!/usr/bin/env bash
# Resizing the x11 back end's window under a private Xvfb whose screen shows up to 10 times the
# handheld's (2400 x 3200):
# - a resize whose bigger frame cannot be had (the address space limited to what the program
#   holds and 20 MB more; the frame at scale 10 is 30 MB) keeps the old scale: the menu opens
#   and is shown at scale 1 in the middle of the window, and the program goes on;
# - a 32000 x 32000 window gets a frame no larger than the screen can show (30 MB at scale 10,
#   where the window's own scale 100 would take 3 GB).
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
# The picture at scale 1 in the middle: (1080, 1440). The "Menu" button, then the pop-up's last
# row, white where the table is green while it is closed.
popup_shown() { [ "$(screen_pixel $((1080 + 100)) $((1440 + 284)))" = "255 255 255" ]; }
table_shown() { [ "$(screen_pixel $((1080 + 120)) $((1440 + 250)))" = "0 128 0" ]; }
wait_until 5 "the table at scale 1 in the middle of the window" table_shown
xdotool mousemove 1095 1747 click 1
wait_until 5 "the menu at scale 1 in the middle of the window" popup_shown
kill -0 "$program_pid" || fail "the program ended after the resize"

# Without the limit.
xdotool key --clearmodifiers ctrl+q
end_process "$program_pid"
program_pid=
wait_until 5 "the limited window gone" window_gone
start_program
wait_for_window 10
before=$(vm_kb)
xdotool windowsize "$window" 32000 32000
wait_until 5 "the window at 32000 x 32000" resized_to 32000 32000
# The resize is handled with the next key; the menu's Escape closes the pop-up, drawing the table.
xdotool key Escape
grown_to_scale_10() { [ $(($(vm_kb) - before)) -gt $((25 * 1024)) ]; }
wait_until 5 "a frame at scale 10" grown_to_scale_10
grown=$(($(vm_kb) - before))
[ "$grown" -lt $((100 * 1024)) ] || fail "the 32000 x 32000 window took $grown kB more"
xdotool key --clearmodifiers ctrl+q
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_until 10 "end after Ctrl+Q" program_ended
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" = 0 ] || fail "the program ended with $status after Ctrl+Q"
echo "desktop resize: all checks passed"
