#!/usr/bin/env bash
# Installs what is missing, builds Quinterra twice (normal and with AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086
ensure_packages $QUINTERRA_BUILD_PACKAGES $QUINTERRA_TEST_PACKAGES

jobs=$(nproc)
for preset in default asan; do
    echo "=== $preset build ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "=== $preset tests ==="
    ctest --preset "$preset" -j "$jobs"
done

# The fuzz targets: their committed corpus replayed, then each one fuzzed for 30 s on two cores,
# so that a fault they would find at once fails here.
echo "=== fuzz ==="
QUINTERRA_FUZZ_CORES=2 bash scripts/fuzz.sh 30
