// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace lexfold::platform {

// The path the window walks to for `directory`: absolute against the process's directory,
// without "." and ".." steps and without a trailing "/" (but for the root). Links stay as they
// are, so the tree shows the way the user took.
std::string walkedPath(const std::string &directory);

} // namespace lexfold::platform
