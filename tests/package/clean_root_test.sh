#!/usr/bin/env bash
# The Debian package as a player meets it: `apt-get install ./quinterra_*.deb` into a clean
# Debian 12 root (debootstrap's minbase, with the security and updates suites an installed system
# has), the installed program played headless and in its window under an Xvfb of the host (the
# root shares the host's abstract X socket), each window back end loaded from the package's module
# folder, then `apt-get purge` and `apt-get autoremove --purge`: nothing of the package is left
# but the player's own records, byte for byte. Needs root, debootstrap and the network to Debian's
# mirror; ends with 77, saying why, without them.
#   clean_root_test.sh DEB
set -euo pipefail
deb=$(realpath "$1")
mirror=http://deb.debian.org/debian

if [ "$(id -u)" -ne 0 ] || ! command -v debootstrap >/dev/null; then
    echo "package: skipped: a clean root needs root and debootstrap"
    exit 77
fi

program=/usr/games/quinterra  # as the root sees it
# shellcheck source-path=SCRIPTDIR source=../desktop/xvfb_session.sh
. "$(dirname "$0")/../desktop/xvfb_session.sh"

started=$(now_ms)
work=$(mktemp -d /var/tmp/quinterra-package.XXXXXX)
root=$work/root
# Whatever is mounted in the root is unmounted before anything of it is removed; a folder that
# still holds a mount is left where it is.
remove_root() {
    local mounted
    session_cleanup
    mounted=$(findmnt -rn -o TARGET | grep -F "$root/" | sort -r || true)
    if [ -n "$mounted" ]; then
        echo "$mounted" | xargs -r -d '\n' umount -l
    fi
    if findmnt -rn -o TARGET | grep -qF "$root/"; then
        echo "package: $root still holds a mount; left in place" >&2
    else
        rm -rf "$work"
    fi
}
session_start
trap remove_root EXIT

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
    tail -n 20 "$work/debootstrap.log" >&2
    fail "debootstrap could not make a Debian 12 root"
}
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The program finds its back end modules from its own path in /proc.
mount -t proc proc "$root/proc"
echo "package: a clean Debian 12 root in $(( ($(now_ms) - started) / 1000 )) s"

in_root() {  # in_root COMMAND...: as root in the root
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
}
player_uid=1000
# A login's environment, without a display.
player_env=(HOME=/home/player PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
    "XDG_RUNTIME_DIR=/run/user/$player_uid")
as_player() {  # as_player COMMAND...: as the player
    chroot --userspec=$player_uid:$player_uid "$root" env -i "${player_env[@]}" "$@"
}
in_root useradd --uid $player_uid --create-home player
mkdir -p "$root/run/user/$player_uid"
chown $player_uid:$player_uid "$root/run/user/$player_uid"
chmod 700 "$root/run/user/$player_uid"

# Every path of the root before the package came, to compare with what its removal leaves.
listing() {
    chroot "$root" find / -xdev -path /proc -prune -o -print | sort
}
listing >"$work/before"

cp "$deb" "$root/tmp/"
in_root sh -c "apt-get update -qq && cd /tmp && apt-get install -y -qq ./$(basename "$deb")" \
    >"$work/install.log" 2>&1 || { tail -n 30 "$work/install.log" >&2; fail "apt-get install failed"; }
echo "package: installed with its dependencies in $(( ($(now_ms) - started) / 1000 )) s"

# The files in their places; the program on the player's PATH.
triplet=$(dpkg-architecture -q DEB_HOST_MULTIARCH)
for file in usr/games/quinterra usr/lib/$triplet/quinterra/quinterra-x11.so \
    usr/lib/$triplet/quinterra/quinterra-sdl.so usr/share/applications/quinterra.desktop \
    usr/share/metainfo/org.quinterra.quinterra.metainfo.xml usr/share/man/man6/quinterra.6.gz \
    usr/share/icons/hicolor/512x512/apps/quinterra.png usr/share/doc/quinterra/copyright; do
    [ -s "$root/$file" ] || fail "/$file is not installed"
done
[ "$(as_player sh -c 'command -v quinterra')" = /usr/games/quinterra ] ||
    fail "quinterra is not on the player's PATH"
as_player quinterra --version

# Headless, in the player's own store: FreeCell 7 dealt and resigned is one recorded loss.
records=$(printf 'menu select-game\ntext 1002 7\nok\nidle\nmenu deal\nok\nidle\nregistry\n' |
    as_player quinterra --headless) || fail "the installed headless driver failed"
grep -q '^"Loses"=dword:00000001$' <<<"$records" ||
    fail "the resigned game is not in the player's records: $records"
store=/home/player/.local/share/quinterra/registry.sqlite3
[ -s "$root/$store" ] || fail "the player's store is not at $store"

# The window on each back end shows what the installed headless driver draws at the same start.
as_player cp "$store" /tmp/reference.sqlite3
echo "screenshot /tmp/expected-start.png" |
    as_player quinterra --headless --store /tmp/reference.sqlite3 >/dev/null
cp "$root/tmp/expected-start.png" "$session/expected-start.png"
cp "$XAUTHORITY" "$root/home/player/.Xauthority"
chown $player_uid:$player_uid "$root/home/player/.Xauthority"
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
shows_start() {
    shot start && compare -metric AE "$session/start.png" "$session/expected-start.png" null: 2>/dev/null
}
for backend in x11 sdl; do
    # chroot and env each run the next program in their own process: $! is the program's.
    chroot --userspec=$player_uid:$player_uid "$root" env -i "${player_env[@]}" DISPLAY="$DISPLAY" \
        XAUTHORITY=/home/player/.Xauthority QUINTERRA_BACKEND=$backend SDL_VIDEODRIVER=x11 \
        quinterra --scale 1 >"$session/program.out" 2>"$session/program.err" &
    program_pid=$!
    wait_for_window 10
    grep -q "/usr/lib/$triplet/quinterra/quinterra-$backend.so$" "/proc/$program_pid/maps" ||
        fail "the $backend window did not come from /usr/lib/$triplet/quinterra"
    wait_until 10 "start table in the $backend window" shows_start
    xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
    wait_until 10 "end after Ctrl+Q" program_ended
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" = 0 ] || fail "the $backend window ended with $status after Ctrl+Q"
done
rm -f "$root/tmp/reference.sqlite3" "$root/tmp/expected-start.png" "$root/home/player/.Xauthority"
cp "$root/$store" "$work/records"

in_root sh -c "apt-get purge -y -qq quinterra && apt-get autoremove --purge -y -qq" \
    >"$work/remove.log" 2>&1 || { tail -n 30 "$work/remove.log" >&2; fail "apt-get purge failed"; }
rm -f "$root/tmp/$(basename "$deb")"
listing >"$work/after"
# apt's and dpkg's own bookkeeping and the logs change with every install, and /run is a
# tmpfs that every boot starts empty (the program's lock in the player's /run/user folder goes at
# logout); nothing else may.
bookkeeping='^/(var/(lib/apt|lib/dpkg|cache/apt|cache/debconf|log)|run)(/|$)'
left=$(comm -13 "$work/before" "$work/after" | grep -vE "$bookkeeping" |
    grep -vxF -e /home/player/.local -e /home/player/.local/share -e /home/player/.local/share/quinterra \
        -e "$store" || true)
[ -z "$left" ] || fail "the removed package left: $(echo "$left" | tr '\n' ' ')"
gone=$(comm -23 "$work/before" "$work/after" | grep -vE "$bookkeeping" || true)
[ -z "$gone" ] || fail "installing and removing the package took away: $(echo "$gone" | tr '\n' ' ')"
cmp -s "$root/$store" "$work/records" || fail "the player's records changed in the removal"
echo "package: installed, played, removed, the player's records kept: $(( ($(now_ms) - started) / 1000 )) s in all"
