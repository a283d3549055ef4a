#!/usr/bin/env bash
# The first picture of the window: at the moment the X server maps it, the window already shows
# the empty table, pixel for pixel what the headless driver shows on a first start; it is never
# mapped empty and drawn after.
#   desktop_first_picture_test.sh PROGRAM FIRST_PICTURE
# Exit 77 (skipped) only when there is no Xvfb at all.
set -euo pipefail
program=$1
first_picture=$2
command -v Xvfb >/dev/null || {
    echo "skipped: no Xvfb"
    exit 77
}
# shellcheck source-path=SCRIPTDIR source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
session_start

"$program" --headless --memory-store --script <(echo "screenshot $session/expected.png") >/dev/null ||
    fail "the headless driver could not take the first start's picture"
"$first_picture" "$session/mapped.ppm" "$program" --scale 1 2>"$session/program.err" ||
    fail "no picture of the mapped window"
differing=$(compare -metric AE "$session/mapped.ppm" "$session/expected.png" null: 2>&1) || {
    mkdir -p desktop_failure
    convert "$session/mapped.ppm" desktop_failure/first-picture.png
    fail "the window shows another picture than the table when it is mapped: $differing pixels" \
        "differ (picture in $PWD/desktop_failure/first-picture.png)"
}
