#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real window on a virtual display with a session bus of its own and the accessibility
# bus, and reads it as a screen reader does (read-tree.py): the fields' names, the listing's text,
# and the new listing after a value is typed. With `dump` it prints the accessible tree instead.
# Usage: check-a11y.sh LEXFOLD LEXFOLD_LIST [dump]
# LEXFOLD_A11Y_DISPLAY picks the display number; without it the X server takes a free one.
set -euo pipefail
lexfold=$(realpath "$1")
lister=$(realpath "$2")
mode=${3:-check}
here=$(dirname "$(realpath "$0")")
# Debian's python, which the python3-pyatspi package is installed for.
python=/usr/bin/python3

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fixture=$work/fixture
mkdir -p "$fixture/Sub folder" "$fixture/more"
touch "$fixture/alpha.txt" "$fixture/beta.doc" "$fixture/Grüße.md"
(cd "$fixture" && "$lister") >"$work/expected"
(cd "$fixture" && "$lister" --file-prefix '- ') >"$work/typed"

if [ -n "${LEXFOLD_A11Y_DISPLAY:-}" ]; then
    Xvfb ":$LEXFOLD_A11Y_DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    display=$LEXFOLD_A11Y_DISPLAY
else
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    display=$(head -n1 "$work/display")
fi
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display"
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The bus of this run alone: the accessibility bus is started on it when first asked for, and ends
# with it. Switching it on, as a desktop does when a screen reader starts, is what makes Qt
# publish the window there (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 would as well).
export lexfold fixture python here mode work
# The buses talk on standard output and error; only what this run says goes to those it was
# given.
# shellcheck disable=SC2016 # the inner shell expands them, from the variables exported above
timeout 60 dbus-run-session -- bash -c '
    set -euo pipefail
    exec 1>&4 2>&3 3>&- 4>&-
    cd "$fixture"
    # Its launcher is started by the first call; a slow start gets two more tries.
    for try in 1 2 3; do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
            variant:boolean:true >/dev/null && break
        [ "$try" -lt 3 ] || exit 1
        sleep 1
    done
    # Built with AddressSanitizer, the window meets the X keyboard library: libxkbcommon-x11
    # duplicates names with strndup from a reply that ends without a NUL, which strict string
    # checks report on every start. Only this check runs on X; the rest keeps them.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
        QT_QPA_PLATFORM=xcb "$lexfold" >"$work/lexfold.log" 2>&1 &
    app=$!
    status=0
    if [ "$mode" = dump ]; then
        "$python" "$here/read-tree.py" dump || status=$?
    else
        "$python" "$here/read-tree.py" check "$work/expected" "$work/typed" || status=$?
    fi
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    [ "$status" -eq 0 ] || cat "$work/lexfold.log" >&2
    exit "$status"
' 3>&2 4>&1 >"$work/bus.log" 2>&1
