#!/usr/bin/env bash
# Installs what is missing, builds Quinterra twice (normal and with AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs every test in both builds; installs the program as the
# README says, builds the Debian package and installs it into a clean Debian 12 root; then builds
# the site and runs the browser tests against it, with the normal build's headless driver drawing
# their pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086
ensure_packages $QUINTERRA_BUILD_PACKAGES $QUINTERRA_PACKAGE_PACKAGES $QUINTERRA_TEST_PACKAGES \
    $QUINTERRA_BROWSER_TEST_PACKAGES
ensure_node

jobs=$(nproc)
for preset in default asan; do
    echo "=== $preset build ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "=== $preset tests ==="
    # A window test that fails is run once more on its own: under a loaded machine the private X
    # server has now and then refused a program's first connection. Any other failure, or a
    # window test that fails twice, fails the run.
    if ! ctest --preset "$preset" -j "$jobs"; then
        failed=build/$preset/Testing/Temporary/LastTestsFailed.log
        if [ ! -s "$failed" ] || grep -qv ':desktop\.' "$failed"; then
            exit 1
        fi
        echo "=== $preset: the failed window tests once more ==="
        ctest --preset "$preset" --rerun-failed
    fi
done

# The README's play command, then its install into an empty prefix, run from there.
echo "=== install ==="
bash scripts/play.sh --version
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build/play --prefix "$prefix" >/dev/null
bash tests/desktop/install_test.sh "$prefix"

# The Debian package, built and checked, then installed into a clean Debian 12 root, played and
# removed there (where the test can make such a root: as root, with debootstrap). It opens
# windows as the window tests do, and is run once more after a failure as they are.
echo "=== Debian package ==="
bash scripts/package.sh
status=0
bash tests/package/clean_root_test.sh build/package/quinterra_*.deb || status=$?
if [ "$status" != 0 ] && [ "$status" != 77 ]; then
    echo "=== the package's clean-root test once more ==="
    bash tests/package/clean_root_test.sh build/package/quinterra_*.deb
fi

echo "=== web site ==="
bash scripts/web.sh
echo "=== web tests ==="
# The lock file pins every package; a copy in npm's cache is used without asking the registry.
(cd tests/web && npm ci --prefer-offline --no-audit --no-fund && node --test)

# The fuzz targets: their committed corpus replayed, then each one fuzzed for 30 s on two cores,
# so that a fault they would find at once fails here.
echo "=== fuzz ==="
QUINTERRA_FUZZ_CORES=2 bash scripts/fuzz.sh 30
