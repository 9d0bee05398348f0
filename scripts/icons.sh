#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the application icon's PNGs from its SVG (rsvg-convert, Debian package librsvg2-bin).
# The PNGs are committed, so building needs no SVG renderer; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" example.brenvik.Lexfold.svg -o "$size.png"
done
