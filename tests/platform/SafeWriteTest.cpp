// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SafeWrite.h"

#include "../TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using lexfold::platform::WriteError;
using lexfold::platform::writeFileSafely;
using lexfold::test::readBytes;
using lexfold::test::TempDir;

namespace {

std::string messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const WriteError &e) {
        return e.what();
    }
    return "(no error)";
}

std::vector<std::string> namesIn(const TempDir &dir)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeWrite, WritesAndReplaces)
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
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"s.ini"});
}

// Root may give the new file the old one's owner and group; anyone else keeps at least the mode.
TEST(SafeWrite, ReplacementKeepsOwnerAndMode)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    TempDir dir;
    const std::string path = dir / "s.ini";
    dir.file("s.ini", "old");
    ASSERT_EQ(::chown(path.c_str(), 1234, 2345), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
    writeFileSafely(path, "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 2345u);
    EXPECT_EQ(st.st_mode & 07777, 02640u);
}

TEST(SafeWrite, WritesThroughASymbolicLink)
{
    TempDir dir;
    dir.file("real.ini", "old");
    std::filesystem::create_symlink(dir / "real.ini", dir / "link.ini");
    writeFileSafely(dir / "link.ini", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(readBytes(dir / "real.ini"), "new");
}

// A link to a name where nothing is yet creates the file it names, relative to the link's own
// directory, through a second link too; the links stay links.
TEST(SafeWrite, DanglingLinkCreatesItsTarget)
{
    TempDir dir;
    dir.dir("sub");
    std::filesystem::create_symlink("../made.txt", dir / "sub/second");
    std::filesystem::create_symlink("sub/second", dir / "first");
    writeFileSafely(dir / "first", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "first"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "sub/second"));
    EXPECT_EQ(readBytes(dir / "made.txt"), "new");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"first", "made.txt", "sub"}));

    std::filesystem::create_symlink("loop", dir / "loop");
    EXPECT_EQ(messageOf([&] { writeFileSafely(dir / "loop", "x"); }),
              "Cannot create file " + dir / "loop");
}

// The temporary name must not be longer than the longest name the file system takes.
TEST(SafeWrite, LongestNamesCanBeWritten)
{
    TempDir dir;
    for (std::size_t length : {248u, 249u, 254u, 255u}) {
        const std::string name(length, 'n');
        dir.file(name, "old");
        writeFileSafely(dir / name, "new");
        EXPECT_EQ(readBytes(dir / name), "new") << length;
        const std::string fresh(length, 'f');
        writeFileSafely(dir / fresh, "fresh");
        EXPECT_EQ(readBytes(dir / fresh), "fresh") << length;
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{fresh, name})) << length;
        std::filesystem::remove(dir / name);
        std::filesystem::remove(dir / fresh);
    }
}

// What is not a regular file is written into, as a shell's `>` does, and stays what it was.
TEST(SafeWrite, FifoIsWrittenIntoNotReplaced)
{
    TempDir dir;
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(
        lexfold::test::readFifoAfter(fifo, [&] { writeFileSafely(fifo, "through the fifo"); }),
        "through the fifo");
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"fifo"});
}

// /dev/stdout reaches a pipe through links that only the kernel can follow: /proc/self/fd/N names
// "pipe:[...]".
TEST(SafeWrite, PipeBehindProcLinkIsWrittenInto)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    writeFileSafely("/proc/self/fd/" + std::to_string(ends[1]), "into the pipe");
    ::close(ends[1]);
    char buf[64] = {};
    const ssize_t n = ::read(ends[0], buf, sizeof buf);
    ::close(ends[0]);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0), "into the pipe");
}

// Root may replace a device node, so root tries a null device of its own; anyone else may use the
// system's, which a fault could not replace.
TEST(SafeWrite, DeviceIsWrittenIntoNotReplaced)
{
    TempDir dir;
    std::string device = "/dev/null";
    if (::geteuid() == 0) {
        device = dir / "null";
        if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
            GTEST_SKIP() << "cannot make a device node here";
        }
    }
    writeFileSafely(device, "gone");
    struct stat st {};
    ASSERT_EQ(::lstat(device.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
    if (::geteuid() == 0) {
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"null"});
    }
}

TEST(SafeWrite, CannotCreateInUnwritableDirectory)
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

TEST(SafeWrite, TargetThatIsADirectoryIsNotReplaced)
{
    TempDir dir;
    dir.dir("d.ini");
    EXPECT_EQ(messageOf([&] { writeFileSafely(dir / "d.ini", "x"); }),
              "Cannot create file " + dir / "d.ini");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "d.ini"));
}

// A save that runs into the file size limit part-way is an ordinary write error: the program goes
// on, the previous file is kept byte for byte and no temporary file is left. SIGXFSZ is left at
// its default, which ends a process, as under `ulimit -f`; signals are as they were afterwards.
TEST(SafeWrite, SizeLimitIsAWriteErrorThatKeepsThePreviousFile)
{
    TempDir dir;
    const std::string path = dir / "s.ini";
    const std::string previous = "previous settings";
    dir.file("s.ini", previous);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGINT, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string message =
            messageOf([&] { writeFileSafely(path, std::string(10000, 'x')); });
        struct sigaction size {};
        struct sigaction interrupt {};
        ::sigaction(SIGXFSZ, nullptr, &size);
        ::sigaction(SIGINT, nullptr, &interrupt);
        const bool restored = size.sa_handler == SIG_DFL && interrupt.sa_handler == SIG_IGN;
        ::_exit(message == "Stream write error" ? (restored ? 0 : 2) : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 1) << "the write did not fail with Stream write error";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the signals were not restored";
    EXPECT_EQ(readBytes(path), previous);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"s.ini"});
}

// A signal that ends the program while the temporary file exists removes it first and still ends
// the program by that signal. The test stops the writer once its temporary file is there and only
// then sends the signal; a writer that finished before it could be stopped is tried again with
// more to write.
class SafeWriteInterrupted : public ::testing::TestWithParam<int> {};

TEST_P(SafeWriteInterrupted, SignalRemovesTheTemporaryFile)
{
    const int signal = GetParam();
    TempDir dir;
    const std::string path = dir / "out.txt";
    dir.file("out.txt", "old");
    bool caught = false;
    for (std::size_t size = std::size_t{8} << 20; !caught && size <= std::size_t{128} << 20;
         size *= 2) {
        const std::string bytes(size, 'x');
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A shell that starts the tests in the background makes them ignore SIGINT.
            std::signal(signal, SIG_DFL);
            writeFileSafely(path, bytes);
            ::_exit(0);
        }
        int status = 0;
        for (;;) {
            if (namesIn(dir).size() > 1) {
                ::kill(child, SIGSTOP);
                ::waitpid(child, &status, WUNTRACED);
                caught = WIFSTOPPED(status) && namesIn(dir).size() > 1;
                ::kill(child, caught ? signal : SIGKILL);
                ::kill(child, SIGCONT);
                ::waitpid(child, &status, 0);
                break;
            }
            if (::waitpid(child, &status, WNOHANG) == child) {
                break;
            }
        }
        if (caught) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), signal);
            EXPECT_EQ(namesIn(dir), std::vector<std::string>{"out.txt"}) << "left behind";
            EXPECT_EQ(readBytes(path), "old");
        }
        for (const std::string &name : namesIn(dir)) {
            std::filesystem::remove(dir / name);
        }
        dir.file("out.txt", "old");
    }
    if (!caught) {
        GTEST_SKIP() << "every write ended before it could be stopped";
    }
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, SafeWriteInterrupted,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP));

} // namespace
