#!/usr/bin/env bash
# Builds Lexfold and starts it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh >&2
scripts/build.sh >&2
exec build/bin/lexfold "$@"
