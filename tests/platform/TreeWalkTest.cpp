// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TreeWalk.h"
#include "listing/ListingSettings.h"
#include "platform/FileDescriptor.h"
#include "platform/TreeListingRun.h"

#include "../TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using lexfold::listing::ListingSettings;
using lexfold::platform::buildTreeListing;
using lexfold::platform::FileDescriptor;
using lexfold::platform::TreeListingResult;
using lexfold::test::TempDir;

namespace {

// The same settings as TreeOrderTest: one marked line per entry, directory lines listed, and no
// depth limit.
ListingSettings basic()
{
    ListingSettings s = ListingSettings::startup();
    s.dirPrefix = "D:";
    s.dirPostfix = "\n";
    s.filePrefix = "F:";
    s.filePostfix = "\n";
    s.dontListDirs = false;
    s.depth = 0;
    return s;
}

// Keeps only the message text of each error so the whole list can be compared at once.
std::vector<std::string> messages(const TreeListingResult &r)
{
    std::vector<std::string> out;
    for (const auto &e : r.errors) {
        out.push_back(e.message);
    }
    return out;
}

// A tree too deep for any path to name its bottom is removed by a tool that walks it relative to
// its directories.
void removeDeep(const std::string &path)
{
    // The path is put in single quotes so that spaces in it reach rm as one argument.
    EXPECT_EQ(std::system(("rm -rf '" + path + "'").c_str()), 0);
}

// Without followLinks, links to directories get a directory line but are not entered. With it, ext
// is entered, while a/up and self, which both lead back to the root, are reported once each
// instead of being walked again.
TEST(TreeWalk, LinksAreEnteredOnlyWhenFollowedAndLoopsOnce)
{
    TempDir dir;
    TempDir outside;
    dir.dir("a");
    dir.file("a/x");
    outside.file("o");
    std::filesystem::create_symlink(".", dir.path() / "self");
    std::filesystem::create_symlink("..", dir.path() / "a/up");
    std::filesystem::create_symlink(outside.path(), dir.path() / "ext");
    ListingSettings s = basic();
    TreeListingResult r;
    // Link lines sort among directory slots, so "a/up" comes after "D:a" and before "F:a/x".
    EXPECT_EQ(buildTreeListing(dir.str(), s, &r), "D:a\nD:a/up\nF:a/x\nD:ext\nD:self\n");
    EXPECT_TRUE(r.errors.empty());

    s.followLinks = true;
    EXPECT_EQ(buildTreeListing(dir.str(), s, &r), "D:a\nD:a/up\nF:a/x\nD:ext\nF:ext/o\nD:self\n");
    EXPECT_EQ(messages(r),
              (std::vector<std::string>{
                  "Cannot read directory " + dir.str() + "/a/up: it leads back to " + dir.str(),
                  "Cannot read directory " + dir.str() + "/self: it leads back to " + dir.str()}));
}

TEST(TreeWalk, OneFileSystemStaysOnTheRootsDevice)
{
    TempDir dir;
    dir.dir("mnt");
    dir.file("top");
    // Mounting needs privilege, so the test skips rather than fails where that is refused.
    if (::mount("tmpfs", (dir / "mnt").c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "mounting a tmpfs is not allowed here: " << std::strerror(errno);
    }
    dir.file("mnt/inner");
    ListingSettings s = basic();
    const std::string across = buildTreeListing(dir.str(), s);
    s.oneFileSystem = true;
    const std::string within = buildTreeListing(dir.str(), s);
    ::umount2((dir / "mnt").c_str(), MNT_DETACH);
    EXPECT_EQ(across, "D:mnt\nF:mnt/inner\nF:top\n");
    // With oneFileSystem, the mount point still writes its line but what lies on the other device
    // is left out.
    EXPECT_EQ(within, "D:mnt\nF:top\n");
}

// Runs the tree listing of `root` in a child process as the user nobody, so that permissions
// hold even when the tests run as root; gives the text and the error messages.
std::pair<std::string, std::vector<std::string>> listAsNobody(const std::string &root)
{
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // Only root drops to uid and gid 65534. The group is set first, because after setuid the
        // process could no longer change it. Exit code 3 marks a failed drop.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        TreeListingResult r;
        std::string bytes = buildTreeListing(root, basic(), &r);
        for (const auto &e : r.errors) {
            // Text and messages are joined with NUL bytes, so the parent can split them apart as
            // long as neither contains a NUL.
            bytes += '\0' + e.message;
        }
        // Exit code 4 marks a short write. Any non-zero exit fails the check after waitpid.
        const bool ok =
            ::write(pipeFds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::_exit(ok ? 0 : 4);
    }
    ::close(pipeFds[1]);
    std::string got;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) {
        got.append(buf, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Each NUL ends one piece. The piece after the last NUL is pushed below, so parts always has a
    // first element, which is the listing text.
    for (std::size_t at; (at = got.find('\0', from)) != std::string::npos; from = at + 1) {
        parts.push_back(got.substr(from, at - from));
    }
    parts.push_back(got.substr(from));
    const std::string text = parts.front();
    parts.erase(parts.begin());
    return {text, parts};
}

TEST(TreeWalk, AnUnreadableDirectoryIsListedNotEnteredAndReported)
{
    TempDir dir;
    ::chmod(dir.str().c_str(), 0755);
    dir.dir("open");
    dir.file("open/a");
    dir.dir("shut/inner");
    dir.file("shut/secret");
    dir.file("zz");
    ::chmod((dir / "open").c_str(), 0755);
    ::chmod((dir / "shut").c_str(), 0);
    const auto [text, errors] = listAsNobody(dir.str());
    ::chmod((dir / "shut").c_str(), 0755);
    // "shut" still gets its directory line but nothing from inside it, and the walk goes on to
    // "zz".
    EXPECT_EQ(text, "D:open\nF:open/a\nD:shut\nF:zz\n");
    EXPECT_EQ(errors, std::vector<std::string>{"Cannot read directory " + dir.str() +
                                               "/shut: Permission denied"});
}

// 2000 components of "dir/" make a path of about 8000 bytes, and only 48 descriptors are allowed.
// The walk can therefore neither name the bottom by a full path nor hold one descriptor per level.
TEST(TreeWalk, AChainDeeperThanAnyPathWithFewDescriptors)
{
    TempDir dir;
    constexpr int kLevels = 2000;
    {
        FileDescriptor at(::open(dir.str().c_str(), O_RDONLY | O_DIRECTORY));
        for (int i = 0; i < kLevels; ++i) {
            // Each level is created relative to the descriptor of the level above, so building the
            // chain never needs the long path.
            ASSERT_EQ(::mkdirat(at.get(), "dir", 0755), 0);
            at = FileDescriptor(::openat(at.get(), "dir", O_RDONLY | O_DIRECTORY));
            ASSERT_TRUE(at.valid());
        }
        FileDescriptor leaf(::openat(at.get(), "leaf", O_WRONLY | O_CREAT, 0644));
        ASSERT_TRUE(leaf.valid());
    }
    rlimit old{};
    ::getrlimit(RLIMIT_NOFILE, &old);
    rlimit few = old;
    // Only the soft limit is lowered, and the old limits are put back right after the walk, before
    // any check.
    few.rlim_cur = 48;
    ::setrlimit(RLIMIT_NOFILE, &few);
    TreeListingResult r;
    const std::string text = buildTreeListing(dir.str(), basic(), &r);
    ::setrlimit(RLIMIT_NOFILE, &old);
    std::string expected;
    std::string path;
    for (int i = 0; i < kLevels; ++i) {
        path += i == 0 ? "dir" : "/dir";
        expected += "D:" + path + "\n";
    }
    expected += "F:" + path + "/leaf\n";
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(r.errors.empty());
    removeDeep(dir / "dir");
}

TEST(TreeWalk, AWideLevelKeepsItsOrder)
{
    TempDir dir;
    std::string expected;
    // The zero-padded names w0000 to w0999 sort in byte order the same as in number order, and
    // each directory's one file follows its line directly.
    for (int i = 0; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "w%04d", i);
        dir.dir(name);
        dir.file(std::string(name) + "/f");
        expected += std::string("D:") + name + "\nF:" + name + "/f\n";
    }
    EXPECT_EQ(buildTreeListing(dir.str(), basic()), expected);
}

TEST(TreeWalk, ACancelStopsTheWalk)
{
    TempDir dir;
    for (int i = 0; i < 50; ++i) {
        dir.dir("d" + std::to_string(i) + "/e");
    }
    std::atomic<bool> cancel = false;
    std::vector<std::size_t> progress;
    lexfold::platform::WalkControl control;
    control.cancel = &cancel;
    // Each call gets the count of entries read so far, and the walk is told to stop once that
    // count reaches 10.
    control.progress = [&](std::size_t read) {
        progress.push_back(read);
        cancel = read >= 10;
    };
    TreeListingResult r;
    const std::string text = buildTreeListing(dir.str(), basic(), &r, control);
    // A cancelled walk returns with finished false rather than throwing.
    EXPECT_FALSE(r.finished);
    ASSERT_FALSE(progress.empty());
    // 50 entries at the root, then one for each d*/ directory read before the cancel was seen.
    EXPECT_EQ(progress.front(), 52U); // with "." and ".."
    // The count never grew after the first report, so no further directory was read once cancel
    // was seen.
    EXPECT_EQ(progress.back(), progress.front());
}

TEST(TreeWalk, TheRootThatCannotBeReadThrows)
{
    TempDir dir;
    // A root that cannot be read throws PlatformError instead of landing in the result's errors.
    EXPECT_THROW(buildTreeListing(dir / "missing", basic()), lexfold::platform::PlatformError);
}

} // namespace
