#!/usr/bin/env bash
# The manual page and `quinterra --help` name the same options: each option of the usage text has
# its own entry in the page's OPTIONS section, the page has no entry for an option the program
# does not know, and no option it mentions anywhere is missing from the usage text.
#   manual_page_test.sh PROGRAM PAGE
set -euo pipefail
program=$1
page=$2

options_in() {  # the long options named in standard input, one a line, sorted, each once
    grep -oE -- '--[a-z][a-z-]*[a-z]' | sort -u
}
# The page's source as text: roff's escaped hyphen is a hyphen, font changes are dropped.
page_text() {
    sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page"
}

help_options=$("$program" --help | options_in)
# An entry is the line after .TP, within OPTIONS.
entry_options=$(page_text | awk '/^\.SH /{in_options = ($2 == "OPTIONS")} in_options && tag {print; tag = 0} /^\.TP/{tag = 1}' |
    grep -oE -- '^\.[A-Z]+ +--[a-z][a-z-]*[a-z]' | options_in)
mentioned_options=$(page_text | options_in)

[ -n "$help_options" ] || { echo "manual page: --help named no option" >&2; exit 1; }
status=0
report() {  # report WHAT LIST
    if [ -n "$2" ]; then
        echo "manual page: $1: $(echo "$2" | tr '\n' ' ')" >&2
        status=1
    fi
}
report "options of --help without an entry in the page" "$(comm -23 <(echo "$help_options") <(echo "$entry_options"))"
report "entries in the page for options --help does not name" "$(comm -13 <(echo "$help_options") <(echo "$entry_options"))"
report "options the page mentions that --help does not name" "$(comm -13 <(echo "$help_options") <(echo "$mentioned_options"))"
[ "$status" = 0 ] && echo "manual page: the same $(echo "$help_options" | wc -l) options as --help"
exit "$status"
