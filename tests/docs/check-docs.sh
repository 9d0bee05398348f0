#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The man pages and the completion cannot drift from the programs: every option that --help
# names is in the man page (and, for the lister, in the bash completion), every option the man
# page names exists, and groff reads both pages without a warning.
# Usage: check-docs.sh LEXFOLD LEXFOLD_LIST SOURCE_DIR
set -uo pipefail
lexfold=$1
lister=$2
data=$3/data
failed=0
fail() {
    echo "$1"
    failed=1
}
options() { grep -oE -- '--[a-z][a-z-]+' | sort -u; }
manOptions() { sed 's/\\-/-/g' "$1" | grep -oE -- '--[a-z][a-z-]+' | sort -u; }

check() { # name, help text, man page
    local help page
    help=$(echo "$2" | options)
    page=$(manOptions "$3")
    for o in $help; do
        grep -qx -- "$o" <<<"$page" || fail "$1: $o is in --help but not in $(basename "$3")"
    done
    for o in $page; do
        grep -qx -- "$o" <<<"$help" || fail "$1: $(basename "$3") names $o, which --help does not"
    done
}

listerHelp=$("$lister" --help) || fail "lexfold-list --help failed"
check lexfold-list "$listerHelp" "$data/man/lexfold-list.1"
windowHelp=$("$lexfold" --help) || fail "lexfold --help failed"
check lexfold "$windowHelp" "$data/man/lexfold.1"

completion=$(options <"$data/completion/lexfold-list")
for o in $(echo "$listerHelp" | options); do
    grep -qx -- "$o" <<<"$completion" || fail "the completion lacks $o"
done
for o in $completion; do
    grep -qx -- "$o" <<<"$(echo "$listerHelp" | options)" || fail "the completion offers $o, which does not exist"
done

for page in "$data/man/lexfold.1" "$data/man/lexfold-list.1"; do
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

if [ "$failed" -eq 0 ]; then
    echo "1 passed, 0 failed"
fi
exit "$failed"
