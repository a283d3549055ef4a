#!/usr/bin/env bash
# The AppStream metadata and the desktop entry as a software centre and a desktop read them:
# appstreamcli (strict: an info fails too; without the network, so the screenshots' addresses
# are not fetched) and desktop-file-validate must find nothing to say.
#   metadata_test.sh METAINFO DESKTOP_ENTRY
set -euo pipefail
metainfo=$1
entry=$2
for tool in appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "metadata: $tool is not installed (scripts/packages.sh installs it)"; exit 77; }
done
appstreamcli validate --no-net --strict --pedantic "$metainfo"
report=$(desktop-file-validate "$entry" 2>&1) || true
[ -z "$report" ] || { echo "metadata: desktop-file-validate: $report" >&2; exit 1; }
echo "metadata: both clean"
