#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Lexfold, the two programs alone (no tests or benchmarks: they are the test command's),
# into build-app/ and starts the window; arguments go to the program. Installs only the packages
# that building and running it need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh app >&2
scripts/build.sh app >&2
exec build-app/bin/lexfold "$@"
