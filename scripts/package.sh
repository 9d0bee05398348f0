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
# cpack's debug-symbols packages list their files by the staging folder's path and have no
# documentation; each gets the checksums of its own files and, as Debian's own have, its
# program's documentation folder by a link, which its dependency on that package keeps there.
for ddeb in ./*.ddeb; do
    package=$(dpkg-deb -f "$ddeb" Package)
    tree=$(mktemp -d)
    dpkg-deb -R "$ddeb" "$tree"
    find "$tree/usr/lib/debug" -type f -exec chmod 644 {} +
    mkdir -p "$tree/usr/share/doc"
    ln -s "${package%-dbgsym}" "$tree/usr/share/doc/$package"
    (cd "$tree" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$tree/DEBIAN/md5sums"
    find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    dpkg-deb --root-owner-group --build "$tree" "$ddeb" >/dev/null
    rm -rf "$tree"
done
ls ./*.deb ./*.ddeb
