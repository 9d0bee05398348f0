#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs build/ into a staging folder as a package would (prefix /usr) and checks what lands
# there: every file in its place, the desktop entries and the AppStream metadata through their
# validators, and both man pages through man.
set -euo pipefail
cd "$(dirname "$0")/.."
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install build --prefix /usr >/dev/null
id=example.brenvik.Lexfold
expected=(
    usr/bin/lexfold usr/bin/lexfold-list
    usr/share/applications/$id.desktop
    usr/share/metainfo/$id.metainfo.xml
    usr/share/kio/servicemenus/$id.desktop
    usr/share/icons/hicolor/scalable/apps/$id.svg
    usr/share/man/man1/lexfold.1.gz usr/share/man/man1/lexfold-list.1.gz
    usr/share/bash-completion/completions/lexfold-list
    usr/share/doc/lexfold/copyright usr/share/doc/lexfold/changelog.Debian.gz
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
passed=0
failed=0
check() { # description, command...
    local what=$1
    shift
    if "$@" >/tmp/lexfold-check.log 2>&1; then
        passed=$((passed + 1))
    else
        echo "install check failed: $what"
        cat /tmp/lexfold-check.log
        failed=$((failed + 1))
    fi
}
for f in "${expected[@]}"; do
    check "$f is installed" test -f "$stage/$f"
done
check "nothing else is installed" test "$(cd "$stage" && find . -type f | wc -l)" -eq "${#expected[@]}"
check "desktop-file-validate" desktop-file-validate "$stage/usr/share/applications/$id.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$stage/usr/share/metainfo/$id.metainfo.xml"
for page in lexfold lexfold-list; do
    check "man -l $page.1.gz" sh -c "MANWIDTH=80 man -l '$stage/usr/share/man/man1/$page.1.gz' | grep -q SYNOPSIS"
done
echo "install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
