#!/usr/bin/env bash
# Builds Lexfold and starts it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
if [ -x build/bin/lexfold ]; then
    exec build/bin/lexfold "$@"
fi
exec build/bin/lexfold-list "$@"
