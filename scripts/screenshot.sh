#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png: the window under Xvfb with openbox, showing an advanced listing of a
# small demonstration folder. Needs xvfb, openbox, xdotool and imagemagick (apt-get install).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >&2
demo=$(mktemp -d)
display=:97
cleanup() {
    kill "${app:-}" "${wm:-}" "${x:-}" 2>/dev/null || true
    rm -rf "$demo"
}
trap cleanup EXIT
mkdir -p "$demo/Downloads/Albums" "$demo/Downloads/Photos 2026" "$demo/Downloads/Reports"
for f in "Annual report 2026.pdf" "budget#2.xlsx" "notes.txt" "setup-1.4.2.tar.gz" \
    "what's new?.html" "100% done.png"; do
    head -c $((RANDOM * 7)) /dev/zero >"$demo/Downloads/$f"
done
build/bin/lexfold-list --example download-table --save-settings "$demo/page.ini"

Xvfb "$display" -screen 0 1024x700x24 -nolisten tcp &
x=$!
sleep 1
DISPLAY=$display openbox &
wm=$!
sleep 1
DISPLAY=$display build/bin/lexfold --settings "$demo/page.ini" "$demo/Downloads" &
app=$!
sleep 3
id=$(DISPLAY=$display xdotool search --sync --name "Lexfold - Brenvik Software" | head -n 1)
DISPLAY=$display xdotool windowsize "$id" 900 600 windowmove "$id" 40 30
sleep 1
DISPLAY=$display import -window root -crop 940x650+20+10 docs/screenshot.png
echo "docs/screenshot.png"
