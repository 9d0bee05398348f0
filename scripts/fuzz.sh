#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each fuzz target of build-fuzz/ for SECONDS (default 20) on a copy of its committed corpus
# in fuzz/corpus/. What a run finds stays in build-fuzz/findings/, and the command that replays
# it is printed. With --grow the runs add what they learn to a working corpus in
# build-fuzz/corpus/ instead; `scripts/fuzz.sh --merge` folds that back, minimised, into
# fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=check
case "${1:-}" in
--grow) mode=grow; shift ;;
--merge) mode=merge; shift ;;
esac
seconds=${1:-20}
limits=(-rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=10)

if [ "$mode" = merge ]; then
    for corpus in fuzz/corpus/*/; do
        name=$(basename "$corpus")
        [ -d "build-fuzz/corpus/$name" ] || continue
        build-fuzz/bin/"fuzz_$name" -merge=1 "${limits[@]}" "$corpus" "build-fuzz/corpus/$name" \
            >"build-fuzz/merge-$name.log" 2>&1
        echo "fuzz_$name: $(ls "$corpus" | wc -l) inputs in $corpus"
    done
    exit 0
fi

findings=build-fuzz/findings
mkdir -p "$findings" build-fuzz/corpus
passed=0
failed=0
for corpus in fuzz/corpus/*/; do
    name=$(basename "$corpus")
    work=build-fuzz/corpus/$name
    if [ "$mode" = check ]; then
        rm -rf "$work"
    fi
    mkdir -p "$work"
    cp -n "$corpus"* "$work/"
    log=build-fuzz/$name.log
    if build-fuzz/bin/"fuzz_$name" -max_total_time="$seconds" "${limits[@]}" \
        -artifact_prefix="$findings/$name-" "$work" >"$log" 2>&1; then
        echo "fuzz_$name: $(grep -E '^Done' "$log")"
        passed=$((passed + 1))
    else
        echo "fuzz_$name failed:"
        tail -n 40 "$log"
        for f in "$findings/$name"-*; do
            [ -e "$f" ] && echo "replay: build-fuzz/bin/fuzz_$name ${limits[*]} $f"
        done
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
