# shellcheck shell=bash
# Sourced by the desktop scripts: a private X server and a private user for one run of the program.
#   session_start    a temporary directory ($session), HOME, XDG_RUNTIME_DIR (0700), a store file,
#                    and an Xvfb of our own on a free display with a cookie (its screen
#                    $xvfb_screen, 640x480x24 unless set); cleanup on exit
#   start_xvfb       a new Xvfb of the session, after its previous one ended
#   start_program    starts the program (--scale 1, or the scale given) with the session's
#                    environment ($program_pid)
#   wait_for_window  waits for the program's mapped window ($window)
#   wait_until       polls a command until it succeeds or a deadline passes
#   shot, pixel      screenshots of the window and their pixels
#   click, menu      taps on the screen and the commands of the menu bar's pop-up
#   title_is         the window's title
#   fail             says why on stderr and ends the run with 1
# The caller sets $program (the binary) before sourcing.
: "${program:?the program to run}"

session=
xvfb_pid=
program_pid=
window=
other_pids=()  # further programs a script starts; ended with the session

fail() {
    echo "desktop: $*" >&2
    if [ -n "$session" ] && [ -s "$session/program.err" ]; then
        echo "--- the program's stderr:" >&2
        cat "$session/program.err" >&2
    fi
    exit 1
}

now_ms() {
    local micros=${EPOCHREALTIME//[.,]/}
    echo $((micros / 1000))
}

# wait_until SECONDS WHAT COMMAND...: polls COMMAND every 20 ms; fails naming WHAT at the deadline,
# or at once when the program being watched has ended.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$(($(now_ms) + seconds * 1000))
    until "$@"; do
        if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
            "$@" && return 0
            fail "the program ended while waiting for $what"
        fi
        if [ "$(now_ms)" -ge "$deadline" ]; then
            fail "no $what within $seconds s"
        fi
        sleep 0.02
    done
}

# end_process PID: asks it to end, and makes it end if it has not after 3 s (a program held by a
# modal dialog does not close on a request).
end_process() {
    kill "$1" 2>/dev/null || return 0
    local deadline=$(($(now_ms) + 3000))
    while kill -0 "$1" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do
        sleep 0.02
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

session_cleanup() {
    local pid
    for pid in "$program_pid" "${other_pids[@]}" "$xvfb_pid"; do
        if [ -n "$pid" ]; then
            end_process "$pid"
        fi
    done
    if [ -n "$session" ]; then
        rm -rf "$session"
    fi
}

display_ready() {
    [ -s "$session/display" ] || { kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"; false; }
}

session_start() {
    local tool
    for tool in xauth xdotool xprop import compare convert; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/packages.sh installs it)"
    done
    session=$(mktemp -d "${TMPDIR:-/tmp}/quinterra-desktop.XXXXXX")
    trap session_cleanup EXIT
    trap 'exit 1' INT TERM HUP

    # Nothing of the user running the tests is seen or touched.
    export HOME=$session/home
    export XDG_RUNTIME_DIR=$session/runtime
    export XDG_DATA_HOME=$HOME/.local/share
    export XDG_CONFIG_HOME=$HOME/.config
    export QUINTERRA_STORE=$session/store.sqlite3
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=x11
    # No session bus: the user's is not ours, and libdbus would otherwise try to start one.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$session/no-bus

    start_xvfb
}

# start_xvfb: a new Xvfb for the session (after the previous one was ended), DISPLAY and
# XAUTHORITY set for it.
start_xvfb() {
    # Only clients holding the cookie may connect. The server reads every entry of its file,
    # whatever display it names, so the cookie is written before the display number is known.
    local cookie
    cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
    rm -f "$session/server.auth" "$session/client.auth" "$session/display"
    touch "$session/server.auth"
    xauth -q -f "$session/server.auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"

    # -displayfd: Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -nolisten tcp -auth "$session/server.auth" -screen 0 "${xvfb_screen:-640x480x24}" \
        3>"$session/display" >"$session/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until 10 "X display" display_ready
    DISPLAY=:$(head -n 1 "$session/display")
    export DISPLAY
    export XAUTHORITY=$session/client.auth
    touch "$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
}

start_program() {  # start_program [SCALE]
    "$program" --scale "${1:-1}" >"$session/program.out" 2>"$session/program.err" &
    program_pid=$!
}

window_of() {  # window_of PID: the mapped window of that program, if any
    xdotool search --all --onlyvisible --pid "$1" --class quinterra 2>/dev/null | head -n 1
}

find_window() {
    window=$(window_of "$program_pid")
    [ -n "$window" ]
}

wait_for_window() {  # wait_for_window SECONDS
    wait_until "$1" "mapped window" find_window
}

# Screenshots of the window alone: with no window manager, window pixel = screen pixel.
shot() {
    import -window "$window" "$session/$1.png" 2>/dev/null &&
        convert "$session/$1.png" -depth 8 "rgb:$session/$1.rgb"
}

# pixel NAME X Y: "R G B" of the screenshot NAME.
pixel() {
    od -An -tu1 -j $((($3 * 240 + $2) * 3)) -N3 "$session/$1.rgb" | tr -s ' ' | sed 's/^ //'
}

title_is() {
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ]
}

title_matches() {
    [[ "$(xdotool getwindowname "$window" 2>/dev/null)" =~ $1 ]]
}

click() {  # click X Y: a tap at the screen pixel (X, Y)
    xdotool mousemove --window "$window" "$1" "$2" click 1
}

# menu ITEM: the menu bar's "Menu" button, then the item (by the headless driver's names) in its
# pop-up above the bar: eight rows of 18 px within a one-pixel frame, ending at the bar's top, y 294.
menu() {
    local items=(about deal select-game variation restart options statistics exit) row
    for row in "${!items[@]}"; do
        [ "${items[row]}" = "$1" ] && break
    done
    [ "${items[row]}" = "$1" ] || fail "no menu item $1"
    click 15 307
    wait_until 5 "menu pop-up" popup_open
    click 40 $((294 - 1 - 8 * 18 + row * 18 + 9))
}
popup_open() {  # the last row's right end: the table when the pop-up is closed
    shot popup && [ "$(pixel popup 100 284)" = "255 255 255" ]
}
