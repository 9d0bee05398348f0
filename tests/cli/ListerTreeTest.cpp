// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../TempDir.h"
#include "RunLister.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using lexfold::test::Outcome;
using lexfold::test::run;
using lexfold::test::TempDir;

namespace {

// Builds the same tree for every test: top.txt at the root, README, main.c and deep/x.h under src,
// and HEAD under the hidden .git.
class ListerTree : public ::testing::Test {
  protected:
    // The root and each directory get mode 0755 so that they stay readable to others, which
    // matters when run switches to the user nobody.
    void SetUp() override
    {
        ::chmod(dir.str().c_str(), 0755);
        dir.dir("src/deep");
        dir.file("src/README");
        dir.file("src/main.c");
        dir.file("src/deep/x.h");
        dir.dir(".git");
        dir.file(".git/HEAD");
        dir.file("top.txt");
        for (const char *d : {"src", "src/deep", ".git"}) {
            ::chmod((dir / d).c_str(), 0755);
        }
    }
    // dir is the tree that is listed; io receives the file written with -o, outside the tree, so
    // that file never shows up in the listing.
    TempDir dir;
    TempDir io;
};

// The options go before the root path, and out is the exact standard output expected for them.
struct OptionsCase {
    std::vector<std::string> options;
    std::string out;
};

class ListerTreeOptions : public ListerTree, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(ListerTreeOptions, GiveTheTree)
{
    // The root path is always the last argument, after every option.
    std::vector<std::string> args = GetParam().options;
    args.push_back(dir.str());
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ListerTreeOptions,
    ::testing::Values(
        OptionsCase{{}, "top.txt\r\n"},
        OptionsCase{{"-r"}, ".git/HEAD\r\nsrc/deep/x.h\r\nsrc/main.c\r\nsrc/README\r\ntop.txt\r\n"},
        OptionsCase{
            {"--depth", "2", "--dirs", "--dir-postfix=]\n"},
            "[.git]\n.git/HEAD\r\n[src]\n[src/deep]\nsrc/main.c\r\nsrc/README\r\ntop.txt\r\n"},
        OptionsCase{{"-r", "--no-hidden", "--hide-extension"},
                    "src/deep/x\r\nsrc/main\r\nsrc/\r\ntop\r\n"},
        OptionsCase{{"-r", "--no-hidden", "--hidden", "--exclude", "DEEP;*.C"},
                    ".git/HEAD\r\nsrc/README\r\ntop.txt\r\n"},
        OptionsCase{{"--recursive", "--depth", "1", "--exclude", "top*"}, ""},
        OptionsCase{{"-r", "-x", "--all-file-systems", "--follow-links", "--no-follow-links",
                     "--advanced", "--dir-template", "<#indent>[<#path>]\n", "--file-template",
                     "<#indent><#depth> <#urlpath>\n"},
                    "[.git]\n  2 .git/HEAD\n[src]\n  [src/deep]\n    3 src/deep/x.h\n"
                    "  2 src/main.c\n  2 src/README\n1 top.txt\n"}));

TEST_F(ListerTree, UnreadableDirectoriesAreNamedAndMakeTheStatusOne)
{
    ::chmod((dir / "src/deep").c_str(), 0);
    // The output file lies in io and not in the tree, so the file run also stays out of the
    // listing that toOut produces.
    const std::string file = io / "out.txt";
    ::chmod(io.str().c_str(), 0777);
    // asNobody makes mode 0 on src/deep take effect even when the tests run as root.
    const Outcome toFile = run({"-r", "-o", file, dir.str()}, RLIM_INFINITY, true);
    const Outcome toOut = run({"-r", dir.str()}, RLIM_INFINITY, true);
    ::chmod((dir / "src/deep").c_str(), 0755);
    // Only the entries below the unreadable directory are missing. Both runs give the same text,
    // whether it goes to the file or to standard output.
    const std::string listing = ".git/HEAD\r\nsrc/main.c\r\nsrc/README\r\ntop.txt\r\n";
    const std::string message =
        "lexfold-list: Cannot read directory " + dir.str() + "/src/deep: Permission denied\n";
    // An unreadable directory does not stop the run; it only turns the status to 1.
    EXPECT_EQ(toOut.status, 1);
    EXPECT_EQ(toOut.out, listing);
    EXPECT_EQ(toOut.err, message);
    EXPECT_EQ(toFile.status, 1);
    EXPECT_EQ(toFile.err, message);
    EXPECT_EQ(lexfold::test::readBytes(file), listing);
}

TEST_F(ListerTree, ALoopIsReportedOnceAndTheListingEnds)
{
    // The relative target ".." is resolved from src, so src/back leads to the root itself.
    std::filesystem::create_symlink("..", dir.path() / "src/back");
    // --no-hidden keeps .git out, so only the loop and the src files are left to show.
    const Outcome r = run({"-r", "--follow-links", "--no-hidden", dir.str()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "src/deep/x.h\r\nsrc/main.c\r\nsrc/README\r\ntop.txt\r\n");
    EXPECT_EQ(r.err, "lexfold-list: Cannot read directory " + dir.str() +
                         "/src/back: it leads back to " + dir.str() + "\n");
}

TEST_F(ListerTree, ARootThatCannotBeReadIsAnError)
{
    // A root that does not exist writes nothing to standard output and gives the status 1, with
    // the system's error text.
    const Outcome r = run({"-r", dir / "missing"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "lexfold-list: Cannot read directory " + (dir / "missing") +
                         ": No such file or directory\n");
}

} // namespace
