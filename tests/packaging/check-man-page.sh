#!/usr/bin/env bash
# Checks a program's man page against the program itself, so the two cannot drift apart:
# the page renders without warnings, names every option of --help and no option --help lacks,
# lists every command of --help (and no other) under COMMANDS, and carries the version --version prints.
# usage: check-man-page.sh PROGRAM MANPAGE
set -uo pipefail

program=$1
page=$2
name=$(basename "$program")
failed=0
fail() {
    echo "$name: $*" >&2
    failed=1
}

help=$("$program" --help) || fail "--help failed"
version=$("$program" --version) || fail "--version failed"

warnings=$(LC_ALL=C MANWIDTH=200 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page renders with warnings: $warnings"
# Wide enough that no option is broken at a line's end; plain ASCII, without overstriking.
text=$(LC_ALL=C MANWIDTH=200 man -l "$page" 2>/dev/null | col -bx)
[ -n "$text" ] || fail "the man page renders empty"

options_of() { grep -oE -- '--[a-z][a-z0-9-]*' | sed 's/-*$//' | sort -u; }
help_options=$(options_of <<<"$help")
# Example lines that run another of the programs show that program's options.
page_options=$(grep -vE '^ *\$ [a-z]' <<<"$text" | options_of
               grep -E "^ *\\$ $name( |\$)" <<<"$text" | options_of)
page_options=$(sort -u <<<"$page_options")
missing=$(comm -23 <(echo "$help_options") <(echo "$page_options"))
extra=$(comm -13 <(echo "$help_options") <(echo "$page_options"))
[ -z "$missing" ] || fail "options of --help missing from the man page:" $missing
[ -z "$extra" ] || fail "options in the man page that --help does not know:" $extra

# The commands: the first word of each line of the help's "commands:" list, and the entries of the
# page's COMMANDS section.
help_commands=$(awk '/^commands:/ { list = 1; next } /^[^ ]/ { list = 0 } list && /^  [a-z]/ { print $1 }' <<<"$help" | sort -u)
page_commands=$(awk '/^COMMANDS/ { section = 1; next } /^[A-Z]/ { section = 0 }
                     section && /^       [a-z]/ { print $1 }' <<<"$text" | sort -u)
missing=$(comm -23 <(echo "$help_commands") <(echo "$page_commands"))
extra=$(comm -13 <(echo "$help_commands") <(echo "$page_commands"))
[ -z "$missing" ] || fail "commands of --help missing from the man page:" $missing
[ -z "$extra" ] || fail "commands in the man page that --help does not list:" $extra

for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
    grep -qx "$section" <<<"$text" || fail "the man page has no $section section"
done

# "NAME VERSION" from --version; the page's footer names the same version.
[ "${version%% *}" = "$name" ] || fail "--version does not start with the program's name: $version"
grep -qE "Orvex ${version##* }( |$)" <<<"$text" || fail "the man page is not of version ${version##* }"

exit $failed
