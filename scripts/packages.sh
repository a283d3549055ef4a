# Debian packages that building, playing and testing Quinterra need; sourced by the other scripts.
QUINTERRA_BUILD_PACKAGES="g++ cmake make pkg-config libsqlite3-dev libpng-dev libsdl2-dev libx11-dev"
# The web site's icons are drawn by the native icon maker, hence a native build beside emscripten;
# ImageMagick frames the maskable one.
QUINTERRA_WEB_PACKAGES="cmake make emscripten python3 g++ pkg-config libsqlite3-dev libpng-dev imagemagick"
# The Debian package (scripts/package.sh): debhelper's build, and the checks a distribution makes
# of a package, its AppStream metadata and its desktop entry.
QUINTERRA_PACKAGE_PACKAGES="build-essential debhelper dpkg-dev git lintian appstream desktop-file-utils"
# debootstrap makes the clean Debian 12 root that the package is installed into.
QUINTERRA_TEST_PACKAGES="clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick debootstrap dbus-daemon dbus-bin"
# The browser tests: Debian's Chromium, driven by Playwright under Node.js with its npm (see
# ensure_node).
QUINTERRA_BROWSER_TEST_PACKAGES="chromium"

# ensure_packages PKG...: installs what is missing when run as root; otherwise prints the one
# apt-get line to run and fails.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq || return 1
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
    else
        echo "Missing Debian packages. Run:"
        echo "  sudo apt-get install -y ${missing[*]}"
        return 1
    fi
}

# ensure_node: a Node.js of at least 18 with its npm, for the browser tests. Debian 12's own nodejs
# (18) and npm packages are installed when node or npm is missing; a newer Node.js already on the
# machine (one that brings its own npm, which Debian's npm package would conflict with) is used as
# it is.
ensure_node() {
    local major
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        ensure_packages nodejs npm || return 1
    fi
    major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
    if [ "$major" -lt 18 ]; then
        echo "The browser tests need Node.js 18 or later with npm (found: $(node --version 2>/dev/null || echo none))."
        return 1
    fi
}
