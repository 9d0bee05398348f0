#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, with apt-get, the Debian packages that building and testing Lexfold need and that
# this machine does not have yet. Nothing is built here.
set -euo pipefail

packages=(cmake g++ make clang libclang-rt-14-dev clang-format clang-tidy libgtest-dev
          libbenchmark-dev libcli11-dev qt6-base-dev libgl-dev desktop-file-utils appstream man-db
          groff-base)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
