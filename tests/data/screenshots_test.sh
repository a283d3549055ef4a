#!/usr/bin/env bash
# The pictures that the README and the AppStream metadata show are what the headless driver
# draws now: docs/images/screens.qs, run afresh, makes each of them byte for byte.
#   screenshots_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/docs/images"
(cd "$work" && "$program" --headless --memory-store --script "$source/docs/images/screens.qs" >/dev/null)
status=0
for picture in freecell klondike spider; do
    if ! cmp -s "$work/docs/images/$picture.png" "$source/docs/images/$picture.png"; then
        echo "screenshots: docs/images/$picture.png is not what the driver draws now (run docs/images/screens.qs)" >&2
        status=1
    fi
done
[ "$status" = 0 ] && echo "screenshots: as the driver draws them"
exit "$status"
