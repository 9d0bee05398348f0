// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Drives.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace lexfold::platform {

namespace {

constexpr std::array<std::string_view, 24> kPseudoTypes = {
    "proc",    "sysfs",           "devpts",     "devtmpfs", "cgroup",     "cgroup2",   "securityfs",
    "debugfs", "tracefs",         "pstore",     "bpf",      "mqueue",     "hugetlbfs", "configfs",
    "fusectl", "binfmt_misc",     "autofs",     "efivarfs", "rpc_pipefs", "nsfs",      "selinuxfs",
    "ramfs",   "fuse.gvfsd-fuse", "fuse.portal"};

// Mount points at or below these roots are dropped even when their type is not in the pseudo list.
constexpr std::array<std::string_view, 4> kSystemTrees = {"/proc", "/sys", "/dev", "/run"};

// True when `path` is `root` itself or lies below it at a slash, so "/runner" is not under "/run".
// The root "/" holds every nonempty path that starts with a slash.
bool under(std::string_view path, std::string_view root)
{
    if (root == "/") {
        return !path.empty() && path.front() == '/';
    }
    return path.substr(0, root.size()) == root &&
           (path.size() == root.size() || path[root.size()] == '/');
}

// The mount table writes space, tab, newline and backslash as three octal digits.
std::string unescape(std::string_view field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape needs all three digits after the backslash. For example "My\040Disk": 0*64 +
        // 4*8 + 0 = 32, a space, gives "My Disk". Anything else is copied byte by byte.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view oct = field.substr(i + 1, 3);
            if (std::all_of(oct.begin(), oct.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                out.push_back(
                    static_cast<char>((oct[0] - '0') * 64 + (oct[1] - '0') * 8 + (oct[2] - '0')));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

} // namespace

std::vector<Drive> parseMountTable(std::string_view table)
{
    std::vector<Drive> drives;
    std::istringstream in{std::string(table)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, root, type;
        // Lines with fewer than three fields are skipped.
        if (!(fields >> device >> root >> type)) {
            continue;
        }
        // The mount point is unescaped before the checks, so the type and tree tests and the
        // duplicate test compare real paths.
        root = unescape(root);
        if (std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) != kPseudoTypes.end()) {
            continue;
        }
        if (std::any_of(kSystemTrees.begin(), kSystemTrees.end(),
                        [&](std::string_view t) { return under(root, t); })) {
            continue;
        }
        // A later mount at the same point hides the earlier one, so the earlier entry is dropped
        // and the newer one goes to the end.
        std::erase_if(drives, [&](const Drive &d) { return d.root == root; });
        drives.push_back({root, unescape(device), type});
    }
    // The partition is stable, so "/" moves to the front while the rest keep their table order.
    std::stable_partition(drives.begin(), drives.end(),
                          [](const Drive &d) { return d.root == "/"; });
    return drives;
}

std::vector<Drive> listDrives()
{
    std::ifstream in("/proc/self/mounts");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Drive> drives = parseMountTable(text.str());
    // When the table was unreadable or had no "/" entry, a bare "/" with empty device and type is
    // put first. driveOf's fallback index 0 then names the root.
    if (drives.empty() || drives.front().root != "/") {
        drives.insert(drives.begin(), Drive{"/", "", ""});
    }
    return drives;
}

std::size_t driveOf(const std::vector<Drive> &drives, std::string_view path)
{
    std::size_t best = 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const std::string &root = drives[i].root;
        // The test is >=, so of two roots of equal length the later one wins. For "/home/a" with
        // roots "/" and "/home", "/home" wins (5 over 1). A path under no root leaves index 0.
        if (under(path, root) && root.size() >= bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

} // namespace lexfold::platform
