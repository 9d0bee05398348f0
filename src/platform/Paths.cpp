// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Paths.h"

#include <filesystem>

namespace lexfold::platform {

std::string walkedPath(const std::string &directory)
{
    // lexically_normal drops "." and ".." by text alone, without following links. It can leave a
    // trailing slash ("/tmp/a/.." gives "/tmp/").
    std::string path = std::filesystem::absolute(directory).lexically_normal().string();
    // The size test keeps the root "/" as it is.
    if (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace lexfold::platform
