#!/usr/bin/env bash
# The two writers of files, --export-registry FILE and the headless driver's `screenshot FILE`,
# write into what the file name names: a link's target (the link stays), a regular file replaced
# whole keeping its mode, a FIFO, a device or standard output in place; a failed write is
# reported, with exit code 1 for export and 2 (the script's command failed) for a screenshot.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store=$work/store.sqlite3
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Game]\n"LastQuinterra"=dword:00000002\n' \
    >"$work/records.reg"
"$program" --store "$store" --import-registry "$work/records.reg" || fail "import"
"$program" --store "$store" --export-registry >"$work/expected.export" || fail "export to standard output"
grep -q '"LastQuinterra"=dword:00000002' "$work/expected.export" || fail "the export lacks the record"

# write WRITER TARGET: what the writer prints on standard error goes to standard error.
write() {
    case $1 in
    export) "$program" --store "$store" --export-registry "$2" ;;
    screenshot) printf 'screenshot %s\n' "$2" | "$program" --headless --memory-store ;;
    esac
}
failure_message() {
    case $1 in
    export) echo "quinterra: cannot write $2: $3" ;;
    screenshot) echo "error: line 1: cannot write $2: $3" ;;
    esac
}
declare -A failure_status=([export]=1 [screenshot]=2)

write screenshot "$work/expected.screenshot" || fail "screenshot into a new file"
[ "$(head -c 4 "$work/expected.screenshot" | tail -c 3)" = PNG ] || fail "the screenshot is no PNG file"

for writer in export screenshot; do
    expected=$work/expected.$writer
    dir=$work/$writer
    mkdir -p "$dir/backups" "$dir/home/links"

    # A file kept elsewhere, behind a chain of two links, one of them relative.
    echo "old" >"$dir/backups/file"
    ln -s ../../backups/file "$dir/home/links/file"
    ln -s "$dir/home/links/file" "$dir/home/file"
    write "$writer" "$dir/home/file" || fail "$writer: through links"
    [ -L "$dir/home/file" ] && [ -L "$dir/home/links/file" ] || fail "$writer: a link was replaced"
    cmp -s "$dir/backups/file" "$expected" || fail "$writer: the links' target keeps the old content"

    # A dangling link creates the file it names.
    ln -s "$dir/created" "$dir/dangling"
    write "$writer" "$dir/dangling" || fail "$writer: through a dangling link"
    [ -L "$dir/dangling" ] && cmp -s "$dir/created" "$expected" || fail "$writer: dangling link"

    # A regular file is replaced whole and keeps its mode.
    head -c 300000 /dev/zero >"$dir/regular"
    chmod 640 "$dir/regular"
    write "$writer" "$dir/regular" || fail "$writer: a regular file"
    cmp -s "$dir/regular" "$expected" || fail "$writer: the regular file was not replaced whole"
    [ "$(stat -c %a "$dir/regular")" = 640 ] || fail "$writer: the regular file lost its mode"

    # A FIFO is written in place, to the program reading it. A writer that replaced it would
    # leave the reader waiting; the timeout ends it.
    mkfifo "$dir/fifo"
    timeout 20 cat "$dir/fifo" >"$dir/from-fifo" &
    reader=$!
    write "$writer" "$dir/fifo" || fail "$writer: a FIFO"
    wait "$reader" || fail "$writer: nothing was written into the FIFO"
    [ -p "$dir/fifo" ] || fail "$writer: the FIFO was replaced"
    cmp -s "$dir/from-fifo" "$expected" || fail "$writer: what the FIFO carried"

    write "$writer" /dev/stdout | cat >"$dir/from-stdout"
    cmp -s "$dir/from-stdout" "$expected" || fail "$writer: /dev/stdout into a pipe"

    # /dev/full only once the FIFO showed that this writer leaves special files in place.
    if [ -p "$dir/fifo" ]; then
        message=$(write "$writer" /dev/full 2>&1 >/dev/null)
        status=$?
        [ "$status" -eq "${failure_status[$writer]}" ] || fail "$writer: /dev/full: exit code $status"
        [ "$message" = "$(failure_message "$writer" /dev/full "No space left on device")" ] ||
            fail "$writer: /dev/full: message '$message'"
        [ -c /dev/full ] || fail "$writer: /dev/full is no longer a device"
    fi

    # A folder that does not exist: nothing is written, the reason is given.
    message=$(write "$writer" "$dir/missing/file" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq "${failure_status[$writer]}" ] || fail "$writer: missing folder: exit code $status"
    [ "$message" = "$(failure_message "$writer" "$dir/missing/file" "No such file or directory")" ] ||
        fail "$writer: missing folder: message '$message'"

    leftovers=$(find "$dir" -name '.*partial*')
    [ -z "$leftovers" ] || fail "$writer: temporary files left: $leftovers"
done

# Export to a full standard output.
message=$("$program" --store "$store" --export-registry 2>&1 >/dev/full)
status=$?
[ "$status" -eq 1 ] || fail "standard output: exit code $status, expected 1"
[ "$message" = "quinterra: cannot write standard output: No space left on device" ] ||
    fail "standard output: message '$message'"

exit $failed
