#!/usr/bin/env bash
# The desktop session's clean-up leaves nothing behind: a run that started a session bus, had a
# service started through it that mounts a file system in the private runtime folder and stays
# (as a desktop's document portal does for a peer), and left a program of its own running that
# it never named, ends with its own exit status, 0, and after it no process of the session runs,
# nothing is mounted in its folder and the folder is gone.
#   session_cleanup_test.sh
# Exit 77 (skipped) without Xvfb or a session bus, or where this user cannot mount.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || {
        echo "skipped: no $tool"
        exit 77
    }
done
probe=$(mktemp -d)
if mount -t tmpfs none "$probe" 2>/dev/null; then
    umount "$probe"
    rmdir "$probe"
else
    rmdir "$probe"
    echo "skipped: this user cannot mount"
    exit 77
fi

run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
# The run: its session folder on stdout, then it ends as a finished run does.
cat >"$run/session.sh" <<EOF
set -euo pipefail
program=/bin/true
. "$here/xvfb_session.sh"
session_start
start_session_bus
echo "\$session"
# The service: a mount in the runtime folder, held until the service is ended.
cat >"\$session/held_mount" <<'SERVICE'
#!/bin/sh
mkdir -p "\$XDG_RUNTIME_DIR/doc"
mount -t tmpfs none "\$XDG_RUNTIME_DIR/doc"
mkdir "\$XDG_RUNTIME_DIR/doc/by-app"
exec sleep 600
SERVICE
chmod +x "\$session/held_mount"
mkdir -p "\$XDG_DATA_HOME/dbus-1/services"
printf '[D-BUS Service]\nName=org.quinterra.HeldMount\nExec=%s\n' "\$session/held_mount" \\
    >"\$XDG_DATA_HOME/dbus-1/services/org.quinterra.HeldMount.service"
# A call that needs no answer: the bus starts the service to deliver it.
dbus-send --session --dest=org.quinterra.HeldMount / org.quinterra.HeldMount.Hold
held() { grep -q " \$XDG_RUNTIME_DIR/doc " /proc/self/mountinfo; }
wait_until 10 "the service's mount" held
sleep 600 &
EOF
status=0
bash "$run/session.sh" >"$run/out" 2>"$run/err" || status=$?
session=$(head -n 1 "$run/out")
fail() {
    echo "session_cleanup_test: $*" >&2
    cat "$run/err" >&2
    exit 1
}
[ -n "$session" ] || fail "the session did not start"
[ "$status" = 0 ] || fail "the run ended with $status, expected 0"
[ ! -s "$run/err" ] || fail "the clean-up said something"
! grep -q " $session/" /proc/self/mountinfo || fail "still mounted: $(grep " $session/" /proc/self/mountinfo)"
[ ! -e "$session" ] || fail "$session is left behind"
for environ in /proc/[0-9]*/environ; do
    if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "QUINTERRA_DESKTOP_SESSION=$session"; then
        fail "a process of the session still runs: $(tr '\0' ' ' <"${environ%environ}cmdline")"
    fi
done
echo "the session's bus service, its mount and an unnamed program are gone"
