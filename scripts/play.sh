#!/usr/bin/env bash
# Builds Quinterra if needed and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086
ensure_packages $QUINTERRA_BUILD_PACKAGES
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)"
exec build/play/src/app/quinterra "$@"
