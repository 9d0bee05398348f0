#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds one preset of CMakePresets.json (default: "default", into build/).
# Further arguments go to the configure step. Under CI every warning is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset "$preset" -DLEXFOLD_WERROR="$werror" "$@" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
