// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsFile.h"

#include "../TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lexfold::settings;
using lexfold::test::readBytes;
using lexfold::test::TempDir;

namespace {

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
    std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
    EXPECT_EQ(messageOf([&] { readSettingsFile(path); }),
              "Out of memory while expanding memory stream");
}

TEST(SettingsFile, WritesAndReplaces)
{
    TempDir dir;
    const std::string path = dir / "s.ini";
    dir.file("s.ini", "old content that is longer");
    ::chmod(path.c_str(), 0640);
    writeFileSafely(path, "new");
    EXPECT_EQ(readBytes(path), "new");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SettingsFile, WritesThroughASymbolicLink)
{
    TempDir dir;
    dir.file("real.ini", "old");
    std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");
    writeFileSafely(dir / "link.ini", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(readBytes(dir / "real.ini"), "new");
}

TEST(SettingsFile, CannotCreateInUnwritableDirectory)
{
    if (::geteuid() == 0) {
        // root writes anywhere; a directory that does not exist shows the same failure
        TempDir dir;
        const std::string path = dir / "no/such/dir/s.ini";
        EXPECT_EQ(messageOf([&] { writeFileSafely(path, "x"); }), "Cannot create file " + path);
        return;
    }
    TempDir dir;
    dir.dir("ro");
    ::chmod((dir / "ro").c_str(), 0500);
    const std::string path = dir / "ro/s.ini";
    EXPECT_EQ(messageOf([&] { writeFileSafely(path, "x"); }), "Cannot create file " + path);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SettingsFile, TargetThatIsADirectoryIsNotReplaced)
{
    TempDir dir;
    dir.dir("d.ini");
    EXPECT_EQ(messageOf([&] { writeFileSafely(dir / "d.ini", "x"); }),
              "Cannot create file " + dir / "d.ini");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "d.ini"));
}

// A save that runs out of room part-way keeps the previous file byte for byte and leaves no
// temporary file. The file size limit makes the write fail after 4 KiB.
TEST(SettingsFile, FailedWriteKeepsThePreviousFile)
{
    TempDir dir;
    const std::string path = dir / "s.ini";
    const std::string previous = "previous settings";
    dir.file("s.ini", previous);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string message =
            messageOf([&] { writeFileSafely(path, std::string(10000, 'x')); });
        ::_exit(message == "Stream write error" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with Stream write error";
    EXPECT_EQ(readBytes(path), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
