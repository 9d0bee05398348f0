#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test: the format check, the licence information of every file,
# the suite as built normally, the staged install, the packages (made twice and compared, and
# lintian), clang-tidy over the sources, the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of each fuzz target on its committed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

echo "format: checking every C++ file against .clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "licence: reuse lint"
reuse lint --quiet || reuse lint

scripts/build.sh default
ctest --preset default -j"$(nproc)"
scripts/check-install.sh
scripts/check-package.sh
scripts/lint.sh

scripts/build.sh sanitizers
ctest --preset sanitizers -j"$(nproc)"

scripts/build.sh fuzz
scripts/check-install.sh build-fuzz
scripts/fuzz.sh "${LEXFOLD_FUZZ_SECONDS:-20}"
