// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsFile.h"

#include "../TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace lexfold::settings;
using lexfold::test::TempDir;

namespace {

// Runs f and returns the text of the StreamError it throws, or "(no error)" when it throws none.
std::string messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const StreamError &e) {
        return e.what();
    }
    return "(no error)";
}

TEST(SettingsFile, ReadsWholeFile)
{
    TempDir dir;
    dir.file("a.ini", std::string("\x01\x00\x00\x00xyz", 7));
    EXPECT_EQ(readSettingsFile(dir / "a.ini").bytes(), std::string("\x01\x00\x00\x00xyz", 7));
}

TEST(SettingsFile, RefusesWhatIsNotARegularFile)
{
    TempDir dir;
    dir.dir("sub");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A missing path, a directory, a FIFO and a device all give the same message, naming the path.
    for (const std::string &path :
         {dir / "missing.ini", dir / "sub", dir / "fifo", std::string("/dev/zero")}) {
        EXPECT_EQ(messageOf([&] { readSettingsFile(path); }), "Cannot open file " + path);
    }
}

TEST(SettingsFile, RefusesHugeFileUnread)
{
    TempDir dir;
    const std::string path = dir / "sparse.ini";
    dir.file("sparse.ini");
    // Makes a sparse file of 4 << 30 bytes (4 GiB) that holds no data; the expected error is the
    // memory stream's out-of-memory message, not a read error.
    std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
    EXPECT_EQ(messageOf([&] { readSettingsFile(path); }),
              "Out of memory while expanding memory stream");
}

} // namespace
