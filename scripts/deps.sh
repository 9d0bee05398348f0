#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, with apt-get, the Debian packages that Lexfold needs and that this machine does not
# have yet. Nothing is built here. `scripts/deps.sh app` installs only what building and running
# the two programs needs (scripts/run.sh); without it, also what the tests and checks use.
set -euo pipefail

# Compiler, build tools, Qt's widgets (with the OpenGL headers that its CMake files ask for) and
# the header-only CLI11 of the lister.
packages=(cmake g++ make qt6-base-dev libgl-dev libcli11-dev)
if [ "${1:-}" != app ]; then
    # The sanitizer and fuzz builds, the format check, the test frameworks and benchmarks; the
    # validators of the installed files, the man pages, the completion's helpers; the licence,
    # packaging and hardening checks (dpkg-dev and file for the packages' library dependencies);
    # the tools the tree listing is measured against.
    packages+=(clang libclang-rt-14-dev clang-format clang-tidy libgtest-dev libbenchmark-dev
               desktop-file-utils appstream man-db groff-base bash-completion python3
               reuse lintian devscripts dpkg-dev file ccache fd-find tree hyperfine)
fi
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
