# Debian packages that building, playing and testing Quinterra need; sourced by the other scripts.
QUINTERRA_BUILD_PACKAGES="g++ cmake make pkg-config libsqlite3-dev zlib1g-dev libsdl2-dev libx11-dev libxext-dev"
QUINTERRA_WEB_PACKAGES="cmake make emscripten python3"
QUINTERRA_TEST_PACKAGES="clang libpng-dev libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick"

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
