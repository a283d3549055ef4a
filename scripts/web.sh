#!/usr/bin/env bash
# Builds Quinterra for the browser and writes the whole site into build/web/, a folder that any
# static web server can serve. With --serve it also serves that folder on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

serve=false
case "${1:-}" in
    "") ;;
    --serve) serve=true ;;
    *)
        echo "usage: bash scripts/web.sh [--serve]" >&2
        exit 2
        ;;
esac

# shellcheck disable=SC2086
ensure_packages $QUINTERRA_WEB_PACKAGES
# Debian's emscripten finds its node modules (for optimised links) only here.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"

site=build/web
rm -rf "$site"
mkdir -p "$site"
cp build/web-build/src/app/quinterra.js build/web-build/src/app/quinterra.wasm "$site"/
cp -R web/. "$site"/
echo "The site is in $site/"

if $serve; then
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    echo "Serving Quinterra at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
