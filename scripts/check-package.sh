#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian packages twice, with scripts/package.sh, from two copies of the tracked files
# in folders of different names and depths, and checks that the two sets are the same bytes;
# then runs lintian on them, which must find nothing but what the packages' override files
# explain. Each build compiles from scratch: a compiler cache would hand the second build the
# first one's objects and hide any difference.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH CCACHE_DISABLE=1
trees=("$work/one/lexfold" "$work/second/copy/of/the/sources")
# Both copies first, so that both builds have the same sources even if the tree changes meanwhile.
for tree in "${trees[@]}"; do
    mkdir -p "$tree"
    git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$tree"
done
for tree in "${trees[@]}"; do
    echo "package: building in $tree"
    "$tree/scripts/package.sh" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
done
one=${trees[0]}/build-package
other=${trees[1]}/build-package

failed=0
names=$(cd "$one" && ls ./*.deb ./*.ddeb | sed 's|^\./||')
if [ "$names" != "$(cd "$other" && ls ./*.deb ./*.ddeb | sed 's|^\./||')" ]; then
    echo "package: the two builds made different sets of packages"
    failed=1
fi
for name in $names; do
    if cmp -s "$one/$name" "$other/$name"; then
        echo "package: $name is the same in both builds"
    else
        echo "package: $name differs between the builds:"
        diff <(dpkg-deb -c "$one/$name") <(dpkg-deb -c "$other/$name") || true
        diff <(cd "$one" && mkdir -p x && dpkg-deb -x "$name" x && find x -type f -exec sha256sum {} +) \
            <(cd "$other" && mkdir -p x && dpkg-deb -x "$name" x && find x -type f -exec sha256sum {} +) || true
        rm -rf "$one/x" "$other/x"
        failed=1
    fi
done

echo "package: lintian -I -E --pedantic"
(cd "$one" && lintian -I -E --pedantic --fail-on error,warning,info,pedantic --tag-display-limit 0 \
    ./*.deb ./*.ddeb) || failed=1
[ "$failed" -eq 0 ]
