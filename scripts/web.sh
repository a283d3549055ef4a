#!/usr/bin/env bash
# Builds Quinterra for the browser and writes the whole site into build/web/, a folder that any
# static web server can serve: the page, the program, the app manifest with its icons and the
# service worker that keeps the site for play without a network. With --serve it also serves that
# folder on 127.0.0.1.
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
# The icons are drawn from the program's icon art by the native icon maker, scaled by a whole
# factor: 32 x 32 pixels times 6 and 16.
cmake --preset web-icons >/dev/null
cmake --build --preset web-icons -j "$(nproc)"

site=build/web
rm -rf "$site"
mkdir -p "$site"
cp build/web-build/src/app/quinterra.js build/web-build/src/app/quinterra.wasm "$site"/
cp -R web/. "$site"/
for size in 192 512; do
    build/web-icons/src/app/quinterra_make_icon "$site/icon-$size.png" $((size / 32))
done
# The maskable icon: the art at 288 x 288 on the theme's black, 512 x 512 in all, so that it lies
# within the circle of 40 % of the size that every launcher's mask keeps.
icon_work=$(mktemp -d)
trap 'rm -rf "$icon_work"' EXIT
build/web-icons/src/app/quinterra_make_icon "$icon_work/art.png" 9
convert "$icon_work/art.png" -background '#000000' -gravity center -extent 512x512 \
    -strip "$site/icon-maskable-512.png"

# The service worker caches every file of the site under a name made from their content, so that
# each new build replaces the cache of the one before; the page once, as the site's root.
python3 - "$site" <<'PYTHON'
import hashlib, json, pathlib, sys

site = pathlib.Path(sys.argv[1])
worker = site / "service-worker.js"
files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p != worker)
digest = hashlib.sha256()
for name in files:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
text = worker.read_text()
for old, new in (("const BUILD = 'unbuilt';", f"const BUILD = '{digest.hexdigest()[:16]}';"),
                 ("const FILES = ['./'];", f"const FILES = {json.dumps(['./' if name == 'index.html' else name for name in files])};")):
    if old not in text:
        sys.exit(f"web.sh: {worker} has no line {old}")
    text = text.replace(old, new)
worker.write_text(text)
PYTHON
echo "The site is in $site/"

if $serve; then
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    echo "Serving Quinterra at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
