#include "listing/ListingSettings.h"
#include "settings/SettingsRecord.h"

#include "../TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using lexfold::test::TempDir;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the lister with `args` as its arguments, no shell between, and collects what it wrote.
Outcome run(const std::vector<std::string> &args)
{
    TempDir io;
    const std::string out = io / "out";
    const std::string err = io / "err";
    std::vector<char *> argv;
    std::string binary = LEXFOLD_LIST_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (std::string &a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (o < 0 || e < 0 || in < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::dup2(in, 0) < 0) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        throw std::runtime_error("cannot run the lister");
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            lexfold::test::readBytes(out), lexfold::test::readBytes(err)};
}

class Lister : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dir.file("readme.txt");
        dir.file("a.doc");
        dir.file("<b>.html");
        dir.dir("docs");
    }
    TempDir dir;
    TempDir settings;
};

TEST_F(Lister, StartupSettings)
{
    const Outcome r = run({dir.str()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "<b>.html\r\na.doc\r\nreadme.txt\r\n");
}

TEST_F(Lister, SettingsFileWithFilterAndAdvancedMode)
{
    lexfold::listing::ListingSettings s = lexfold::listing::ListingSettings::startup();
    s.advanced = true;
    s.useFilter = true;
    s.filterText = "*.txt;*.html";
    s.active = false;
    s.dirTemplate = std::string("D:<#>\r\n\0ignored", 16);
    s.fileTemplate = "F:<#>|<#.#>\n";
    settings.file("s.ini", lexfold::settings::writeRecord(s).bytes());
    const Outcome r = run({"--settings", settings / "s.ini", dir.str()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "F:&lt;b&gt;|&lt;b&gt;.html\nF:readme|readme.txt\n");
}

TEST_F(Lister, FilterTextIgnoredWhileUseFilterIsOff)
{
    lexfold::listing::ListingSettings s = lexfold::listing::ListingSettings::startup();
    s.filterText = "*.txt";
    s.dontListDirs = false;
    settings.file("s.ini", lexfold::settings::writeRecord(s).bytes());
    const Outcome r = run({"-s", settings / "s.ini", dir.str()});
    EXPECT_EQ(r.out, "[docs]<b>.html\r\na.doc\r\nreadme.txt\r\n");
}

// Names that Linux allows: markup, quotes, a newline, bytes that are not UTF-8, the longest
// name, and names holding the markers. Every name's bytes arrive, and in advanced mode no name
// can put markup into the line.
TEST(ListerNames, HostileNamesListedWholeAndEscaped)
{
    TempDir dir;
    TempDir settings;
    const std::string longest(255, 'n');
    const std::vector<std::string> files = {"a<b>.html",     "q\"uote.txt",  "amp&.txt",
                                            "new\nline.txt", "\xff\xfe.bin", longest,
                                            "<#>.<#.#>"};
    for (const std::string &f : files) {
        dir.file(f);
    }
    dir.dir("<#>");

    lexfold::listing::ListingSettings s = lexfold::listing::ListingSettings::startup();
    s.dontListDirs = false;
    s.dirPostfix = "]\r\n";
    settings.file("basic.ini", lexfold::settings::writeRecord(s).bytes());
    Outcome r = run({"-s", settings / "basic.ini", dir.str()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "[<#>]\r\n<#>.<#.#>\r\na<b>.html\r\namp&.txt\r\nnew\nline.txt\r\n" + longest +
                         "\r\nq\"uote.txt\r\n\xff\xfe.bin\r\n");

    s.advanced = true;
    s.dirTemplate = "<a href=\"<#>/\"><#></a>\r\n";
    s.fileTemplate = "<a href=\"<#.#>\"><#></a>\r\n";
    settings.file("advanced.ini", lexfold::settings::writeRecord(s).bytes());
    r = run({"-s", settings / "advanced.ini", dir.str()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "<a href=\"&lt;#&gt;/\">&lt;#&gt;</a>\r\n"
                     "<a href=\"&lt;#&gt;.&lt;#.#&gt;\">&lt;#&gt;</a>\r\n"
                     "<a href=\"a&lt;b&gt;.html\">a&lt;b&gt;</a>\r\n"
                     "<a href=\"amp&.txt\">amp&</a>\r\n"
                     "<a href=\"new\nline.txt\">new\nline</a>\r\n"
                     "<a href=\"." +
                         longest +
                         "\"></a>\r\n"
                         "<a href=\"q&quot;uote.txt\">q&quot;uote</a>\r\n"
                         "<a href=\"\xff\xfe.bin\">\xff\xfe</a>\r\n");
}

TEST_F(Lister, ErrorsAndUsage)
{
    settings.file("short.ini", "\x01\x00");
    Outcome r = run({"--settings", settings / "short.ini", dir.str()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lexfold-list: Stream read error\n");
    EXPECT_EQ(r.out, "");

    r = run({"--settings", settings / "none.ini"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lexfold-list: Cannot open file " + settings / "none.ini" + "\n");

    r = run({dir / "missing"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lexfold-list: Cannot read directory " + dir / "missing" +
                         ": No such file or directory\n");

    r = run({"--bogus"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: lexfold-list"), std::string::npos);
    r = run({"a", "b"});
    EXPECT_EQ(r.status, 2);
    r = run({"--settings"});
    EXPECT_EQ(r.status, 2);

    r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: lexfold-list"), std::string::npos);
    r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("lexfold-list ", 0), 0u);
}

} // namespace
