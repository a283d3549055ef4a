# shellcheck shell=bash
# Sourced by the desktop scripts: a private X server and a private user for one run of the program.
#   session_start    a temporary directory ($session), HOME, XDG_RUNTIME_DIR (0700), a store file,
#                    and an Xvfb of our own on a free display with a cookie (its screen
#                    $xvfb_screen, 640x480x24 unless set); cleanup on exit
#   start_xvfb       a new Xvfb of the session, after its previous one ended
#   start_session_bus  a session bus of the session's own (none unless asked for)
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

# session_processes: every process started from the session, however far from the script: each
# carries the session's mark in its environment, services that its bus started on a peer's behalf
# too (the bus hands them its own environment). The shell running this is left out.
session_processes() {
    local dir entry
    for dir in /proc/[0-9]*; do
        [ "${dir#/proc/}" = "$$" ] && continue
        # Builtins only: a helper process would carry the mark itself.
        while IFS= read -r -d '' entry; do
            if [ "$entry" = "QUINTERRA_DESKTOP_SESSION=$session" ]; then
                echo "${dir#/proc/}"
                break
            fi
        done 2>/dev/null <"$dir/environ" || true
    done
}

# session_mounts: mount points inside the session's folder (a desktop service's FUSE mount in the
# runtime folder, say), innermost first.
session_mounts() {
    local _ mount_point
    while read -r _ _ _ _ mount_point _; do
        printf -v mount_point '%b' "$mount_point"  # mountinfo writes a space as \040
        [[ "$mount_point" == "$session"/* ]] && echo "$mount_point"
    done </proc/self/mountinfo | sort -r
}

unmount() {  # unmount MOUNT_POINT: a FUSE mount as its user may, anything else as root may
    fusermount3 -u -z "$1" 2>/dev/null || fusermount -u -z "$1" 2>/dev/null ||
        umount -l "$1" 2>/dev/null
}

alive() {  # alive PID: running, not ended and waiting to be reaped
    local stat
    read -r stat 2>/dev/null </proc/"$1"/stat || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# end_all PID...: asks each to end, and makes those that have not ended after 3 s end.
end_all() {
    local pid deadline
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
    done
    deadline=$(($(now_ms) + 3000))
    for pid in "$@"; do
        while alive "$pid" && [ "$(now_ms)" -lt "$deadline" ]; do
            sleep 0.02
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}

# session_cleanup: ends every process of the session, the X server last (so that none of them
# ends on a lost display), takes down what they mounted and removes the session's folder. A
# failure to do so is said on stderr, and does not change how the run ends.
session_cleanup() {
    local pid pids=() mount_point
    for pid in "$program_pid" "${other_pids[@]}"; do
        [ -n "$pid" ] && pids+=("$pid")
    done
    if [ -n "$session" ]; then
        mapfile -t -O "${#pids[@]}" pids < <(session_processes)
    fi
    end_all "${pids[@]}"
    pids=()
    if [ -n "$session" ]; then
        mapfile -t pids < <(session_processes)  # any started while the others ended
    fi
    [ -n "$xvfb_pid" ] && pids+=("$xvfb_pid")
    end_all "${pids[@]}"
    if [ -n "$session" ]; then
        while read -r mount_point; do
            unmount "$mount_point" || echo "desktop: cannot unmount $mount_point" >&2
        done < <(session_mounts)
        rm -rf "$session" 2>/dev/null || echo "desktop: cannot remove all of $session" >&2
    fi
}

session_start() {
    local tool
    for tool in xauth xdotool xprop xdpyinfo import compare convert; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/packages.sh installs it)"
    done
    session=$(mktemp -d "${TMPDIR:-/tmp}/quinterra-desktop.XXXXXX")
    trap session_cleanup EXIT
    trap 'exit 1' INT TERM HUP
    # The mark by which the clean-up finds every process started from here.
    export QUINTERRA_DESKTOP_SESSION=$session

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
    local attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        # A server of another run that is ending gives up its display's lock before it removes its
        # socket: a new server on that display can lose its socket to the old one, and then no
        # client reaches it. So each server takes a display number picked at random from a wide
        # range (rarely one just given up; SRANDOM, as a script may seed RANDOM), and one that lets
        # no client in is replaced.
        if start_one_xvfb $((100 + SRANDOM % 30000)) && answers_within 5; then
            return 0
        fi
        echo "desktop: no X display of ours let a client in (attempt $attempt); starting another" >&2
        end_process "$xvfb_pid"
    done
    fail "no X display let a client in"
}

# start_one_xvfb NUMBER: an Xvfb on display NUMBER; false when it ends first (the display is taken).
start_one_xvfb() {
    # Only clients holding the cookie may connect.
    local cookie
    cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
    rm -f "$session/server.auth" "$session/client.auth" "$session/display"
    DISPLAY=:$1
    export DISPLAY
    touch "$session/server.auth"
    xauth -q -f "$session/server.auth" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
    export XAUTHORITY=$session/client.auth
    touch "$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"

    # -displayfd: Xvfb writes the number once it accepts clients.
    Xvfb "$DISPLAY" -displayfd 3 -nolisten tcp -auth "$session/server.auth" \
        -screen 0 "${xvfb_screen:-640x480x24}" 3>"$session/display" >"$session/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$(($(now_ms) + 10000))
    until [ -s "$session/display" ]; do
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        [ "$(now_ms)" -ge "$deadline" ] && return 1
        sleep 0.02
    done
}

# answers_within SECONDS: whether a client of the session gets into its X display by then.
answers_within() {
    local deadline=$(($(now_ms) + $1 * 1000))
    until xdpyinfo >/dev/null 2>&1; do
        [ "$(now_ms)" -ge "$deadline" ] && return 1
        sleep 0.02
    done
}

# start_session_bus: a session bus for the session's programs alone (a peer ends without one); what
# it starts for them ends with the session.
start_session_bus() {
    dbus-daemon --session --fork --nosyslog --print-address=3 --print-pid=4 \
        3>"$session/bus.address" 4>"$session/bus.pid" || fail "the session bus did not start"
    other_pids+=("$(cat "$session/bus.pid")")
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$session/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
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
