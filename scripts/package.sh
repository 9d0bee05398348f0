#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the two programs into build-package/ and makes the Debian packages there: lexfold-cli,
# lexfold and their debug symbols. Every time stored in them is SOURCE_DATE_EPOCH, by default the
# time of the last commit, so the same sources give the same packages wherever they are built.
# Further arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake --preset package -DLEXFOLD_WERROR="$werror" "$@" >/dev/null
cmake --build --preset package -j"$(nproc)"
cd build-package
rm -f ./*.deb ./*.ddeb
cpack -G DEB >/dev/null
ls ./*.deb ./*.ddeb
