#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs BUILD_DIR (default build/) into a staging folder as a package would (prefix /usr) and
# checks what lands there: every file in its place and nothing else, for the whole install and
# for the lister's component alone (a build without the window has only that); the desktop entry
# and the AppStream metadata through their validators; both man pages through man; that the
# uninstall target takes away what the install put there; and, for an optimised build without
# the sanitizers, that both programs are hardened.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
stage=$(mktemp -d)
manifest=$build/install_manifest.txt
saved=$(mktemp)
# The staging installs must not take the place of the record of a real install.
if [ -f "$manifest" ]; then cp -p "$manifest" "$saved"; else rm -f "$saved"; fi
restore() {
    if [ -f "$saved" ]; then mv "$saved" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$stage"
}
trap restore EXIT
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

id=example.brenvik.Lexfold
cli=(
    usr/bin/lexfold-list
    usr/share/man/man1/lexfold-list.1.gz
    usr/share/bash-completion/completions/lexfold-list
    usr/share/doc/lexfold-cli/copyright usr/share/doc/lexfold-cli/changelog.Debian.gz
    usr/share/doc/lexfold-cli/changelog.gz
    usr/share/lintian/overrides/lexfold-cli
)
gui=(
    usr/bin/lexfold
    usr/share/applications/$id.desktop
    usr/share/metainfo/$id.metainfo.xml
    usr/share/kio/servicemenus/$id.desktop
    usr/share/icons/hicolor/scalable/apps/$id.svg
    usr/share/man/man1/lexfold.1.gz
    usr/share/lintian/overrides/lexfold
    usr/share/doc/lexfold/copyright usr/share/doc/lexfold/changelog.Debian.gz
    usr/share/doc/lexfold/changelog.gz
)
for size in 16 32 48 64 128 256; do
    gui+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
withGui=$(cache LEXFOLD_BUILD_GUI)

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
installed() { (cd "$stage" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); }
expect() { # what, files...
    local want
    want=$(printf '%s\n' "${@:2}" | LC_ALL=C sort)
    check "$1 installs exactly its files" diff <(echo "$want") <(installed)
}

DESTDIR=$stage/ cmake --install "$build" --prefix /usr --component lexfold-cli >/dev/null
expect "the lister's component" "${cli[@]}"
rm -rf "${stage:?}"/*

DESTDIR=$stage/ cmake --install "$build" --prefix /usr >/dev/null
if [ "$withGui" = ON ]; then
    expect "the whole install" "${cli[@]}" "${gui[@]}"
    check "desktop-file-validate" desktop-file-validate "$stage/usr/share/applications/$id.desktop"
    check "appstreamcli validate --pedantic" \
        appstreamcli validate --pedantic --no-net "$stage/usr/share/metainfo/$id.metainfo.xml"
    pages=(lexfold lexfold-list)
else
    expect "a build without the window" "${cli[@]}"
    pages=(lexfold-list)
fi
for page in "${pages[@]}"; do
    check "man -l $page.1.gz" sh -c "MANWIDTH=80 man -l '$stage/usr/share/man/man1/$page.1.gz' | grep -q SYNOPSIS"
done

DESTDIR=$stage/ cmake --build "$build" --target uninstall >/dev/null
check "uninstall removes every installed file" test -z "$(installed)"
check "uninstall removes its record" test ! -e "$manifest"

if [ "$(cache LEXFOLD_SANITIZE)" != ON ] && [ "$(cache LEXFOLD_FUZZ)" != ON ]; then
    programs=("$build/bin/lexfold-list")
    [ "$withGui" = ON ] && programs+=("$build/bin/lexfold")
    # The programs are built with -fcf-protection, but the C library's start files of Debian 12
    # have no such note, so no program linked there is marked as having control flow integrity.
    check "hardening-check" hardening-check --nocfprotection "${programs[@]}"
    hardening-check --nocfprotection "${programs[@]}"
fi
echo "install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
