#!/usr/bin/env bash
# Builds the Debian package of Quinterra from the working tree into build/package/ with Debian's
# own tools (dpkg-buildpackage and debhelper, from debian/), then checks it as a distribution
# would: lintian, appstreamcli on its AppStream metadata and desktop-file-validate on its desktop
# entry, each of which must say nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
# shellcheck disable=SC2086
ensure_packages $QUINTERRA_BUILD_PACKAGES $QUINTERRA_PACKAGE_PACKAGES

out=build/package
rm -rf "$out"
mkdir -p "$out/source"
# The build runs in a copy of the tree's files as git sees them, committed or not (nothing
# ignored, nothing of build/): debhelper writes its work files beside the sources, and
# dpkg-buildpackage its results into the folder above them.
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
    done |
    tar --null -T - -cf - | tar -xf - -C "$out/source"
(cd "$out/source" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc)
rm -rf "$out/source"

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb=$out/quinterra_${version}_${arch}.deb

echo "=== lintian ==="
lintian --fail-on error,warning "$out/quinterra_${version}_${arch}.changes"

# The metadata and the desktop entry as the package installs them, checked together (the
# metadata's launchable names the entry) and without the network (the screenshots' addresses
# are not fetched).
echo "=== appstreamcli validate-tree, desktop-file-validate ==="
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
appstreamcli validate-tree --no-net --strict "$tree"
report=$(desktop-file-validate "$tree/usr/share/applications/quinterra.desktop")
[ -z "$report" ] || { echo "$report"; exit 1; }

# What the metadata's screenshots show, to publish at the addresses it gives.
mkdir -p "$out/screenshots"
cp docs/images/freecell.png docs/images/klondike.png docs/images/spider.png "$out/screenshots/"
echo "The package: $deb"
