#!/usr/bin/env bash
# The real desktop window under a private Xvfb, driven with xdotool:
# - the first start maps a 240 x 320 window titled "Quinterra" showing the empty table, with the
#   hints of a normal, resizable top-level window no smaller than one screen;
# - FreeCell game 7 dealt through the menu's "Select game #" (typed number, Enter) and a card
#   dragged from column 0 to the first free cell: the window's title follows the title bar and
#   the window shows, pixel for pixel, what the headless driver shows after the same moves;
# - a second start ends with 0, leaves the first running and brings its window in front of
#   another one covering it, while silent clients keep connecting to the program's socket;
# - a quick drag, whose first movement comes 20 px from the press over the card above, lifts the
#   card pressed, as the driver's drag from the press point does;
# - a drag and a tap on the menu button sent at once: the drop, then the menu opens;
# - "Deal" through the menu asks to resign, Enter answers OK and a new game is dealt;
# - Ctrl+Q ends the program with 0 within a second, those silent clients still connecting.
#   desktop_test.sh PROGRAM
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

# The same moves through the headless driver give the pictures the window must show. Its
# coordinates are the main window's client pixels: the screen's minus the 26 px title bar.
cat >"$session/moves.qs" <<SCRIPT
screenshot $session/expected-empty.png
menu select-game
text 1002 7
ok
idle
screenshot $session/expected-dealt.png
drag 18 125 18 24
idle
screenshot $session/expected-dragged.png
drag 18 105 47 24
idle
screenshot $session/expected-quick.png
SCRIPT
"$program" --headless --memory-store --script "$session/moves.qs" >/dev/null ||
    fail "the headless driver could not run the reference moves"
compare -metric AE "$session/expected-dragged.png" "$session/expected-quick.png" null: 2>/dev/null &&
    fail "the quick drag's reference moves change nothing on the table"

expect_pixel() {  # NAME X Y "R G B" WHAT
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) of $1.png is ($got), expected ($4)"
}

shows() {  # shows EXPECTED: the window's pixels are those of expected-EXPECTED.png
    shot "$1" && compare -metric AE "$session/$1.png" "$session/expected-$1.png" null: 2>/dev/null
}

wait_for_picture() {
    local seconds=$2
    local deadline=$(($(now_ms) + seconds * 1000))
    until shows "$1"; do
        if ! kill -0 "$program_pid" 2>/dev/null || [ "$(now_ms)" -ge "$deadline" ]; then
            local differing
            differing=$(compare -metric AE "$session/$1.png" "$session/expected-$1.png" null: 2>&1 || true)
            mkdir -p desktop_failure
            cp "$session/$1.png" "desktop_failure/$1.png"
            cp "$session/expected-$1.png" "desktop_failure/expected-$1.png"
            fail "the window does not show the $1 table: $differing pixels differ" \
                "(pictures in $PWD/desktop_failure)"
        fi
        sleep 0.05
    done
}

start_program
wait_for_window 10
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH" != 240 ] || [ "$HEIGHT" != 320 ]; then
    fail "the window is ${WIDTH} x ${HEIGHT} at --scale 1"
fi
title_is "Quinterra" || fail "the first window is titled '$(xdotool getwindowname "$window")'"
# The hints a window manager reads when the window is mapped, on a server that, like one run by
# twm, has never seen the Motif hints atom: a normal top-level window (framed and movable) is
# transient for no window and of the normal type if it names one; it is titled for managers
# reading either name, resizable (no maximum size) and no smaller than one screen. A bare Xvfb
# honours every resize request whatever the hints say, so the minimum is checked as a hint.
hints=$(xprop -id "$window" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE WM_NAME _NET_WM_NAME WM_NORMAL_HINTS)
has_hint() { grep -q -x -F -- "$1" <<<"$hints"; }
if grep -q '^WM_TRANSIENT_FOR(' <<<"$hints"; then
    fail "the window is a transient: $hints"
fi
if grep -q '^_NET_WM_WINDOW_TYPE(' <<<"$hints" &&
    ! has_hint '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL'; then
    fail "the window is not of the normal type: $hints"
fi
has_hint 'WM_NAME(STRING) = "Quinterra"' || fail "no WM_NAME title: $hints"
has_hint '_NET_WM_NAME(UTF8_STRING) = "Quinterra"' || fail "no _NET_WM_NAME title: $hints"
has_hint $'\t\tprogram specified minimum size: 240 by 320' ||
    fail "no minimum size of 240 x 320: $hints"
if grep -q 'maximum size' <<<"$hints"; then
    fail "the window cannot be resized: $hints"
fi
# Keys go to our window, whatever the pointer does.
xdotool windowfocus --sync "$window"

wait_for_picture empty 5
expect_pixel empty 120 250 "0 128 0" "the table"
# Column 0 lies at screen (5, 77): an empty slot there, no card face yet.
[ "$(pixel empty 6 78)" != "255 255 255" ] || fail "a card face on the empty table"

menu select-game
wait_until 5 "number dialog" title_is "Dialog"
xdotool type 7
xdotool key Return
wait_until 5 "title of game 7" title_is "Quinterra (7)"
wait_for_picture dealt 15
expect_pixel dealt 120 250 "0 128 0" "the table"
expect_pixel dealt 4 77 "0 128 0" "the table left of column 0"
expect_pixel dealt 5 77 "0 0 0" "the outline of column 0's first card"
expect_pixel dealt 6 78 "255 255 255" "the face of column 0's first card"
[ "$(pixel dealt 18 175)" != "0 128 0" ] || fail "no seventh card in column 0"

# Column 0's last card (client y 111 to 152) onto the first free cell (client 5, 5), moving in
# steps as a hand would; the button stays down until the card is over the cell.
xdotool mousemove --window "$window" 18 151 mousedown 1
for y in 146 136 116 96 76 56 50; do
    xdotool mousemove --window "$window" 18 "$y"
    sleep 0.02
done
xdotool mouseup 1
wait_for_picture dragged 5
expect_pixel dragged 6 32 "255 255 255" "the dragged card's face in the first free cell"
expect_pixel dragged 18 175 "0 128 0" "the table where column 0's last card lay"
title_is "Quinterra (7)" || fail "the drag changed the title"

# A window over ours: a program of another session (its own runtime directory and store) opens at
# the same centred place.
mkdir -m 700 "$session/other-runtime"
XDG_RUNTIME_DIR=$session/other-runtime QUINTERRA_STORE=$session/other.sqlite3 \
    "$program" --scale 1 >/dev/null 2>"$session/other.err" &
other_pids+=($!)
other_is_mapped() { [ -n "$(window_of "${other_pids[0]}")" ]; }
wait_until 10 "window of the other session" other_is_mapped
# What the screen shows where our window lies.
on_screen() {
    import -window root "$session/root.png" 2>/dev/null &&
        convert "$session/root.png" -crop "240x320+$X+$Y" +repage "$session/$1.png" &&
        compare -metric AE "$session/$1.png" "$session/expected-$1.png" null: 2>/dev/null
}
covered() { on_screen empty; }
wait_until 5 "the other session's window over ours" covered

# Silent clients of the same user, a new one every 100 ms, each connecting and saying nothing:
# neither the second start nor the end after Ctrl+Q may wait on them.
perl -MIO::Socket::UNIX -e '
    my @held;
    while (1) {
        my $client = IO::Socket::UNIX->new(Peer => $ARGV[0]);
        push @held, $client if $client;
        shift @held if @held > 20;
        select(undef, undef, undef, 0.1);
    }' "$XDG_RUNTIME_DIR/quinterra/quinterra.sock" &
other_pids+=($!)

# A second start finds the first running, brings its window to the front and ends with 0.
second=0
timeout 10 "$program" --scale 1 >"$session/second.out" 2>"$session/second.err" || second=$?
[ "$second" = 0 ] || fail "the second start ended with $second: $(cat "$session/second.err")"
grep -q "already running" "$session/second.out" || fail "the second start did not say why it ended"
kill -0 "$program_pid" 2>/dev/null || fail "the first instance ended after the second start"
find_window || fail "the first instance's window is gone after the second start"
title_is "Quinterra (7)" || fail "the second start changed the title"
raised() { on_screen dragged; }
wait_until 5 "our window in front again" raised
end_process "${other_pids[0]}"
xdotool windowfocus --sync "$window"

# Column 0's last card now (client y 102 to 143), pressed near its top; the first movement with the
# button down comes 20 px higher, over the card above it, then the card goes to the second free
# cell.
xdotool mousemove --window "$window" 18 131 mousedown 1
for at in "18 111" "30 90" "40 70" "47 50"; do
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $at
    sleep 0.02
done
xdotool mouseup 1
wait_for_picture quick 5

# A card picked up, then its drop and a tap on the menu button sent at once, which reach the
# program in one read while it follows the drag: the card is dropped, then the tap opens the menu.
xdotool mousemove --window "$window" 47 140 mousedown 1 mousemove --window "$window" 50 150
sleep 0.01
xdotool mousemove --window "$window" 60 200 mouseup 1 mousemove --window "$window" 15 307 click 1
wait_until 5 "menu pop-up after a drag and a tap at once" popup_open
xdotool key Escape
popup_closed() { ! popup_open; }
wait_until 5 "menu closed by Escape" popup_closed

# Deal while a game is in progress asks to resign; Enter is the message box's OK.
menu deal
wait_until 5 "resign question" title_is "Dialog"
xdotool key Return
wait_until 10 "new deal" title_matches '^Quinterra \([0-9]+\)$'

# Ctrl+Q ends the program without asking, with exit code 0, within a second of the window's
# closing.
xdotool key --clearmodifiers ctrl+q
window_closed() { [ -z "$(window_of "$program_pid")" ]; }
wait_until 10 "window closed after Ctrl+Q" window_closed
closed_at=$(now_ms)
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_until 10 "end after Ctrl+Q" program_ended
ending_ms=$(($(now_ms) - closed_at))
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" = 0 ] || fail "the program ended with $status after Ctrl+Q"
[ "$ending_ms" -lt 1000 ] || fail "the program ended $ending_ms ms after its window closed"
echo "desktop: all checks passed"
