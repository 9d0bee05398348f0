// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TreeFixtures.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace lexfold::bench {

namespace {

std::string root()
{
    const char *env = std::getenv("LEXFOLD_BENCH_DIR");
    return env != nullptr && *env != '\0' ? env : "/tmp/lexfold-bench";
}

// Creates an empty file relative to dirFd, so no full path is built; an existing file is left as
// it is and errors are ignored.
void touch(int dirFd, const char *name)
{
    const int fd = ::openat(dirFd, name, O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
    }
}

// Names by their number: every kind the listing's order and the folding meet.
std::string fileName(long i)
{
    char buf[48];
    // Six shapes by i % 6, e.g. 7 gives "notes 000007.tar.gz" and 11 gives "data.000011.v2.CSV".
    switch (i % 6) {
    case 0:
        std::snprintf(buf, sizeof buf, "Photo %06ld.JPG", i);
        break;
    case 1:
        std::snprintf(buf, sizeof buf, "notes %06ld.tar.gz", i);
        break;
    case 2:
        std::snprintf(buf, sizeof buf, "\xC3\x84rger %06ld.txt", i);
        break;
    case 3:
        std::snprintf(buf, sizeof buf, ".hidden%06ld", i);
        break;
    case 4:
        std::snprintf(buf, sizeof buf, "README%06ld", i);
        break;
    default:
        std::snprintf(buf, sizeof buf, "data.%06ld.v2.CSV", i);
        break;
    }
    return buf;
}

std::string dirName(long i)
{
    char buf[48];
    // Four shapes by i % 4, a different set of prefixes from fileName.
    switch (i % 4) {
    case 0:
        std::snprintf(buf, sizeof buf, "Album %06ld", i);
        break;
    case 1:
        std::snprintf(buf, sizeof buf, "src.%06ld", i);
        break;
    case 2:
        std::snprintf(buf, sizeof buf,
                      "\xC3\x9C"
                      "berall %06ld",
                      i);
        break;
    default:
        std::snprintf(buf, sizeof buf, "lower-%06ld", i);
        break;
    }
    return buf;
}

// Subdirectories per directory on each level: 9 at the top, then 4, 3, 3, 2, 2, 2, 2, 1, 1, for
// 20,565 directories 10 levels deep, each with 28 files.
constexpr std::array<int, 10> kBranching = {9, 4, 3, 3, 2, 2, 2, 2, 1, 1};
constexpr int kFilesPerDirectory = 28;

// Depth first: every directory, the root at level 0 included, gets 28 files; counter is shared by
// reference across files and directories, so every name carries a distinct number and nothing
// collides.
void makeTree(int dirFd, std::size_t level, long &counter)
{
    for (int f = 0; f < kFilesPerDirectory; ++f) {
        touch(dirFd, fileName(counter++).c_str());
    }
    // Directories at level 10 get files but no children; recursion holds at most one open
    // descriptor per level.
    if (level == kBranching.size()) {
        return;
    }
    for (int d = 0; d < kBranching[level]; ++d) {
        const std::string name = dirName(counter++);
        ::mkdirat(dirFd, name.c_str(), 0755);
        // Descending by descriptor keeps every call working on single names; a failed open skips
        // that subtree.
        const int sub = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (sub >= 0) {
            makeTree(sub, level + 1, counter);
            ::close(sub);
        }
    }
}

void makeChain(int dirFd)
{
    // dup lets the loop close at freely without closing the caller's descriptor.
    int at = ::dup(dirFd);
    for (long level = 0; level < 2000 && at >= 0; ++level) {
        for (long f = 0; f < 3; ++f) {
            // Level n holds files 3n to 3n + 2, e.g. level 1 holds 3, 4 and 5.
            touch(at, fileName(level * 3 + f).c_str());
        }
        ::mkdirat(at, "Level", 0755);
        // Only one descriptor is open at a time and no path longer than one name is ever built, so
        // the depth reached is not limited by path length; a failed open ends the loop.
        const int next = ::openat(at, "Level", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        at = next;
    }
    if (at >= 0) {
        ::close(at);
    }
}

void makeWide(int dirFd)
{
    for (long i = 0; i < 10; ++i) {
        touch(dirFd, fileName(i).c_str());
    }
    ::mkdirat(dirFd, "Wide Level", 0755);
    const int wide = ::openat(dirFd, "Wide Level", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Every 100th index is a directory, giving 10,000 directories and 990,000 files; both kinds
    // are numbered by i, so each name is distinct.
    for (long i = 0; i < 1000000 && wide >= 0; ++i) {
        if (i % 100 == 0) {
            ::mkdirat(wide, dirName(i).c_str(), 0755);
        } else {
            touch(wide, fileName(i).c_str());
        }
    }
    if (wide >= 0) {
        ::close(wide);
    }
}

} // namespace

const std::string &treeFixture(TreeFixture kind)
{
    // Cached per kind, like fixtureDirectory, with the same lifetime for returned references.
    static std::map<TreeFixture, std::string> made;
    if (auto it = made.find(kind); it != made.end()) {
        return it->second;
    }
    const char *name = kind == TreeFixture::Tree        ? "tree-600000"
                       : kind == TreeFixture::DeepChain ? "deep-2000"
                                                        : "wide-1000000";
    const std::string dir = root() + "/" + name;
    const std::string done = dir + ".complete";
    if (!std::filesystem::exists(done)) {
        // A chain this deep is removed relative to its directories, as rm does it.
        if (std::filesystem::exists(dir) && std::system(("rm -rf '" + dir + "'").c_str()) != 0) {
            // Failure is only reported; the build continues on whatever remains.
            std::fprintf(stderr, "cannot remove %s\n", dir.c_str());
        }
        std::filesystem::create_directories(dir);
        // The root's descriptor is handed to the builders, which work relative to it.
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        long counter = 0;
        switch (kind) {
        case TreeFixture::Tree:
            makeTree(fd, 0, counter);
            break;
        case TreeFixture::DeepChain:
            makeChain(fd);
            break;
        case TreeFixture::WideLevel:
            makeWide(fd);
            break;
        }
        ::close(fd);
        // Written after the builder returns, so a run cut short is rebuilt next time.
        std::ofstream(done) << name << "\n";
    }
    return made.emplace(kind, dir).first->second;
}

} // namespace lexfold::bench
