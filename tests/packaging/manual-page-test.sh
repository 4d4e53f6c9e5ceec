#!/usr/bin/env bash
# The manual page and --help agree: the same options with the same arguments,
# the same version; and man reads the page without a warning.
#   manual-page-test.sh PROGRAM MANUAL_PAGE
set -euo pipefail
program="$1" page="$2"
source "$(dirname "$0")/program-start.sh"
need_tools man

help="$("$program" --help)"
version="$("$program" --version)"

# The options of --help ("  -h, --help    Show ...", "  --home <DIR>  Keep ...")
# and the page's, whose lines read '.BI \-\-home " DIR"' and the like; the
# synopsis lists each of them.
long_options() { grep -o -- '--[a-z-]*\( [A-Z]\+\)\?' | sort; }
help_options() {
  sed -n '/^Options:/,$p' <<<"$help" | grep '^ *-' | sed -E 's/^ +//; s/  .*//; s/<([A-Z]+)>/\1/g' | long_options
}
page_section() { awk -v name="$1" '/^\.SH / { on = ($2 == name); next } on' "$page"; }
roff_text() { sed -e 's/\\-/-/g' -e 's/"//g' -e 's/^\.[A-Z]* *//' | tr -s ' '; }
page_options() { page_section OPTIONS | grep -- '^\.[BI]*R\? *\\-' | roff_text | sort; }
synopsis_options() { page_section SYNOPSIS | roff_text | paste -sd' ' | long_options; }

expected="$(help_options)"
[ -n "$expected" ] || fail "--help shows no options"
[ "$(page_options)" = "$expected" ] ||
  fail "the page's options ($(page_options | paste -sd,)) are not those of --help ($(paste -sd, <<<"$expected"))"
[ "$(synopsis_options)" = "$expected" ] ||
  fail "the page's synopsis ($(synopsis_options | paste -sd,)) does not list the options of --help"
title="$(basename "$program" | tr a-z A-Z)"
grep -q "^\.TH $title 6 .* \"$version\"" "$page" ||
  fail "the page is not of $version"

warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "man warns about the page: $warnings"

[ "$failures" -eq 0 ] || exit 1
echo "The manual page and --help agree"
