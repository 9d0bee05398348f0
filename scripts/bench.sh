#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs the benchmarks; results go to build/bench/results.json. Arguments go to
# lexfold-bench (for example --benchmark_filter=BM_Rebuild). The fixture directories, up to a
# million entries, are made once under $LEXFOLD_BENCH_DIR (default /tmp/lexfold-bench).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh >&2
scripts/build.sh >&2
mkdir -p build/bench
build/bin/lexfold-bench --benchmark_out=build/bench/results.json --benchmark_out_format=json "$@"
