#!/usr/bin/env bash
# --export-registry writes into what its file name names: a link's target (the link stays), a
# device or standard output in place, with a failed write reported and exit code 1.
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
expected=$("$program" --store "$store" --export-registry) || fail "export to standard output"
grep -q '"LastQuinterra"=dword:00000002' <<<"$expected" || fail "the export lacks the record"

# A backup kept elsewhere, behind a chain of two links.
mkdir -p "$work/backups" "$work/home/links"
echo "old records" >"$work/backups/records.reg"
ln -s ../../backups/records.reg "$work/home/links/records.reg"
ln -s "$work/home/links/records.reg" "$work/home/records.reg"
"$program" --store "$store" --export-registry "$work/home/records.reg" || fail "export through links"
[ -L "$work/home/records.reg" ] && [ -L "$work/home/links/records.reg" ] || fail "a link was replaced"
[ "$(cat "$work/backups/records.reg")" = "$expected" ] || fail "the links' target keeps the old records"

through_stdout=$("$program" --store "$store" --export-registry /dev/stdout | cat)
[ "$through_stdout" = "$expected" ] || fail "/dev/stdout into a pipe"

for target in /dev/full standard-output; do
    if [ "$target" = /dev/full ]; then
        message=$("$program" --store "$store" --export-registry /dev/full 2>&1 >/dev/null)
    else
        message=$("$program" --store "$store" --export-registry 2>&1 >/dev/full)
    fi
    status=$?
    target_name=${target/standard-output/standard output}
    [ "$status" -eq 1 ] || fail "$target_name: exit code $status, expected 1"
    [ "$message" = "quinterra: cannot write $target_name: No space left on device" ] ||
        fail "$target_name: message '$message'"
done
[ -c /dev/full ] || fail "/dev/full is no longer a device"

exit $failed
