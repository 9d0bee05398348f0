#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy, with the checks of .clang-tidy, over every source file of src/, reading how
# each is compiled from the debug preset's compile_commands.json. Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
# The window's sources include what moc and rcc make.
cmake --build --preset debug --target lexfold_ui_autogen >/dev/null
mapfile -t sources < <(git ls-files 'src/*.cpp')
printf '%s\n' "${sources[@]}" |
    xargs -P"$(nproc)" -n4 clang-tidy -p build-debug --quiet 2>/dev/null
echo "lint: ${#sources[@]} files, no findings"
