// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexfold::platform {

// A mounted volume that holds files.
struct Drive {
    std::string root;   // mount point
    std::string device; // what is mounted there
    std::string type;   // file system type

    bool operator==(const Drive &) const = default;
};

// The volumes in a mount table of the /proc/self/mounts form: pseudo file systems and the
// kernel's own trees are left out, a mount point mounted over keeps its latest entry, and "/"
// comes first, the others in table order.
std::vector<Drive> parseMountTable(std::string_view table);

// The machine's drives now.
std::vector<Drive> listDrives();

// The index of the drive whose root is the longest prefix of the absolute `path`.
std::size_t driveOf(const std::vector<Drive> &drives, std::string_view path);

} // namespace lexfold::platform
