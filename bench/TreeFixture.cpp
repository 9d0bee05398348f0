// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TreeFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace lexfold::bench {

namespace {

// With the root included, 20,001 directories hold 30 files each, 600,030 files in all.
constexpr long kDirectories = 20000;
constexpr long kFilesEach = 30;
constexpr long kBranching = 3;

std::string directoryName(long i)
{
    char buf[48];
    // Four shapes by i % 4, e.g. 4 gives "Folder 000004" and 6 gives ".cache000006".
    switch (i % 4) {
    case 0:
        std::snprintf(buf, sizeof buf, "Folder %06ld", i);
        break;
    case 1:
        std::snprintf(buf, sizeof buf, "\xC3\xA4rger.%06ld", i);
        break;
    case 2:
        std::snprintf(buf, sizeof buf, ".cache%06ld", i);
        break;
    default:
        std::snprintf(buf, sizeof buf, "MiXeD_%06ld.d", i);
        break;
    }
    return buf;
}

std::string fileName(long i)
{
    char buf[48];
    // Five shapes by i % 5, numbered by a counter that runs across the whole tree, so no two files
    // share a name.
    switch (i % 5) {
    case 0:
        std::snprintf(buf, sizeof buf, "File %07ld.txt", i);
        break;
    case 1:
        std::snprintf(buf, sizeof buf, "photo_%07ld.JPG", i);
        break;
    case 2:
        std::snprintf(buf, sizeof buf, ".hidden%07ld", i);
        break;
    case 3:
        std::snprintf(buf, sizeof buf,
                      "\xC3\x9C"
                      "ber %07ld.tar.gz",
                      i);
        break;
    default:
        std::snprintf(buf, sizeof buf, "README%07ld", i);
        break;
    }
    return buf;
}

} // namespace

const std::string &treeFixtureDirectory()
{
    // The lambda runs once per process; a marker from an earlier run skips the build.
    static const std::string made = [] {
        const char *env = std::getenv("LEXFOLD_BENCH_DIR");
        const std::string base = env != nullptr && *env != '\0' ? env : "/tmp/lexfold-bench";
        const std::string dir = base + "/window-tree-600000";
        const std::string done = dir + ".complete";
        if (std::filesystem::exists(done)) {
            return dir;
        }
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Directory i (from 1) lies in directory (i - 1) / 3, the root being 0.
        std::vector<std::string> paths(kDirectories + 1);
        paths[0] = dir;
        long file = 0;
        // Parents always come before children because (i - 1) / 3 < i, so each parent's path is
        // set and its directory made before its children: 1 to 3 lie in the root, 4 in 1.
        for (long i = 0; i <= kDirectories; ++i) {
            if (i > 0) {
                paths[i] = paths[(i - 1) / kBranching] + "/" + directoryName(i);
                ::mkdir(paths[i].c_str(), 0755);
            }
            for (long f = 0; f < kFilesEach; ++f) {
                // Directory i receives files 30i through 30i + 29.
                const std::string path = paths[i] + "/" + fileName(file++);
                const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                if (fd >= 0) {
                    ::close(fd);
                }
            }
        }
        // Written last, so only a finished tree is reused.
        std::ofstream(done) << "done\n";
        return dir;
    }();
    return made;
}

} // namespace lexfold::bench
