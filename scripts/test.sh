#!/usr/bin/env bash
# Builds everything and runs every test: the suite as built normally, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each fuzz target on its
# committed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

scripts/setup.sh
(cd build && ctest --output-on-failure -j"$(nproc)")

LEXFOLD_BUILD_DIR=build-asan scripts/setup.sh -DCMAKE_CXX_COMPILER=clang++ \
    -DLEXFOLD_SANITIZE=ON -DLEXFOLD_BUILD_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j"$(nproc)")

LEXFOLD_BUILD_DIR=build-fuzz scripts/setup.sh -DCMAKE_CXX_COMPILER=clang++ -DLEXFOLD_FUZZ=ON \
    -DLEXFOLD_BUILD_GUI=OFF -DLEXFOLD_BUILD_TESTS=OFF -DLEXFOLD_BUILD_BENCH=OFF
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0
for corpus in fuzz/corpus/*/; do
    name=$(basename "$corpus")
    mkdir -p "$scratch/$name"
    cp "$corpus"* "$scratch/$name/"
    if build-fuzz/bin/"fuzz_$name" -max_total_time="${LEXFOLD_FUZZ_SECONDS:-20}" \
        -rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=10 \
        -artifact_prefix="$scratch/$name-" "$scratch/$name" >"$scratch/$name.log" 2>&1; then
        echo "fuzz_$name: $(grep -E '^Done' "$scratch/$name.log")"
        passed=$((passed + 1))
    else
        echo "fuzz_$name failed:"
        tail -n 40 "$scratch/$name.log"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
