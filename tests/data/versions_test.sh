#!/usr/bin/env bash
# Every place that states the program's version states the build's: the Debian changelog's
# newest entry, the AppStream metadata's newest release and the manual page's footer.
#   versions_test.sh VERSION SOURCE_DIR
set -euo pipefail
version=$1
source=$2
status=0
check() {  # check WHERE FOUND
    if [ "$2" != "$version" ]; then
        echo "versions: $1 says '$2', the build is $version" >&2
        status=1
    fi
}
check debian/changelog "$(sed -n '1s/^quinterra (\([^)]*\)).*/\1/p' "$source/debian/changelog")"
check "the metadata's newest release" \
    "$(grep -m1 -o '<release version="[^"]*"' "$source/data/org.quinterra.quinterra.metainfo.xml" | cut -d'"' -f2)"
check "the manual page" "$(sed -n 's/^\.TH .*"Quinterra \([^"]*\)".*/\1/p' "$source/data/quinterra.6")"
[ "$status" = 0 ] && echo "versions: all $version"
exit "$status"
