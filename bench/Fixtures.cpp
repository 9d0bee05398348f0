// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fixtures.h"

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

// An unset or empty LEXFOLD_BENCH_DIR both fall back to the default directory.
std::string root()
{
    const char *env = std::getenv("LEXFOLD_BENCH_DIR");
    return env != nullptr && *env != '\0' ? env : "/tmp/lexfold-bench";
}

// Must agree with the name functions: Plain makes a directory at every 50th index, where entryName
// gives a folder- name, and Photos at every 100th, where photosName gives an album- name; index 0
// is a directory in both.
bool isFolder(long i, Fixture kind)
{
    return kind == Fixture::Plain ? i % 50 == 0 : i % 100 == 0;
}

std::string photosName(long i)
{
    char buf[48];
    // The tests run in order, so 100 is an album, 21 gets the name with non-ASCII leading bytes, 2
    // a photo and 3 a notes archive.
    if (i % 100 == 0) {
        std::snprintf(buf, sizeof buf, "album-%07ld", i);
    } else if (i % 20 == 1) {
        std::snprintf(buf, sizeof buf, "\xC3\x84rger %07ld.txt", i);
    } else if (i % 2 == 0) {
        std::snprintf(buf, sizeof buf, "photo_%07ld.JPG", i);
    } else {
        std::snprintf(buf, sizeof buf, "notes %07ld.tar.gz", i);
    }
    return buf;
}

std::string entryName(long i)
{
    char buf[40];
    if (i % 50 == 0) {
        std::snprintf(buf, sizeof buf, "folder-%07ld", i);
    } else {
        // E.g. 1 gives "File 0000001.txt" and 3 gives "File 0000003.tar.gz".
        std::snprintf(buf, sizeof buf, "File %07ld.%s", i, (i % 3 == 0) ? "tar.gz" : "txt");
    }
    return buf;
}

} // namespace

const std::string &fixtureDirectory(long count, Fixture kind)
{
    // Caches the path per (count, kind); std::map references survive later insertions, so returned
    // references stay valid and repeat calls skip the filesystem check.
    static std::map<std::pair<long, Fixture>, std::string> made;
    auto it = made.find({count, kind});
    if (it != made.end()) {
        return it->second;
    }
    const std::string name =
        (kind == Fixture::Photos ? std::string("photos-") : std::string()) + std::to_string(count);
    const std::string dir = root() + "/" + name;
    // The marker is written only after every entry exists, so an interrupted build has no marker
    // and is wiped and remade on the next run.
    const std::string done = dir + ".complete";
    if (!std::filesystem::exists(done)) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (long i = 0; i < count; ++i) {
            const std::string path =
                dir + "/" + (kind == Fixture::Photos ? photosName(i) : entryName(i));
            if (isFolder(i, kind)) {
                ::mkdir(path.c_str(), 0755);
            } else {
                // Opening with O_CREAT and closing at once leaves an empty file; a failed open is
                // skipped silently.
                const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
                if (fd >= 0) {
                    ::close(fd);
                }
            }
        }
        std::ofstream(done) << count << "\n";
    }
    return made.emplace(std::make_pair(count, kind), dir).first->second;
}

const std::string &emptyDirectory()
{
    // The lambda runs once per process; create_directories does not fail when the directory
    // already exists.
    static const std::string dir = [] {
        const std::string d = root() + "/empty";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

const std::vector<std::string> &syntheticEntries(long count)
{
    static std::map<long, std::vector<std::string>> made;
    auto it = made.find(count);
    if (it != made.end()) {
        return it->second;
    }
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        const std::string name = entryName(i);
        // Directories are bracketed at the same indices entryName names folders, e.g. 50 gives
        // "[folder-0000050]".
        entries.push_back(i % 50 == 0 ? "[" + name + "]" : name);
    }
    return made.emplace(count, std::move(entries)).first->second;
}

double peakResidentMiB()
{
    // VmHWM belongs to this process image; ru_maxrss would carry a parent's peak across exec.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind at position 0 is a prefix test; stod skips the spaces after the label and stops
        // before "kB", so 204800 kB gives 200 MiB. A missing file or line yields 0.
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

} // namespace lexfold::bench
