// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingSettings.h"
#include "settings/SettingsRecord.h"

#include "../TempDir.h"
#include "RunLister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using lexfold::listing::ListingSettings;
using lexfold::test::Outcome;
using lexfold::test::run;
using lexfold::test::TempDir;

namespace {

// Each test gets a directory to list, holding three files and the subdirectory docs, and a second
// directory for settings files.
class Lister : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dir.file("readme.txt");
        dir.file("a.doc");
        dir.file("<b>.html");
        dir.dir("docs");
    }
    // TempDir first adds owner permissions and then removes its directory with everything in it,
    // so nothing is left after each test.
    TempDir dir;
    TempDir settings;
};

TEST_F(Lister, StartupSettings)
{
    // Startup settings list files only, with no prefix, in byte order ('<' sorts before 'a'), each
    // line ended by CRLF.
    const Outcome r = run({dir.str()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "<b>.html\r\na.doc\r\nreadme.txt\r\n");
}

TEST_F(Lister, SettingsFileWithFilterAndAdvancedMode)
{
    lexfold::listing::ListingSettings s = lexfold::listing::ListingSettings::startup();
    s.advanced = true;
    s.useFilter = true;
    // Only files matching one of the two patterns stay, so a.doc drops out and docs is not listed.
    // In the template, <#> gives the name without its extension and <#.#> the whole name, with '<'
    // and '>' escaped. Clearing active does not stop the listing.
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
    // With useFilter off the filter text has no effect. Directories are listed with "[" and "]"
    // but no line end, so "[docs]" runs straight into the first file.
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
    // 255 bytes is the longest single name that common Linux file systems accept.
    const std::string longest(255, 'n');
    const std::vector<std::string> files = {"a<b>.html",     "q\"uote.txt",  "amp&.txt",
                                            "new\nline.txt", "\xff\xfe.bin", longest,
                                            "<#>.<#.#>"};
    for (const std::string &f : files) {
        dir.file(f);
    }
    // A directory named after the name marker checks that a marker inside a name is never
    // expanded.
    dir.dir("<#>");

    lexfold::listing::ListingSettings s = lexfold::listing::ListingSettings::startup();
    s.dontListDirs = false;
    s.dirPostfix = "]\r\n";
    settings.file("basic.ini", lexfold::settings::writeRecord(s).bytes());
    Outcome r = run({"-s", settings / "basic.ini", dir.str()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Basic mode writes each name's bytes unchanged, including the newline, the quote, '&' and the
    // bytes 0xFF 0xFE, sorted by byte value.
    EXPECT_EQ(r.out, "[<#>]\r\n<#>.<#.#>\r\na<b>.html\r\namp&.txt\r\nnew\nline.txt\r\n" + longest +
                         "\r\nq\"uote.txt\r\n\xff\xfe.bin\r\n");

    // In advanced mode '<', '>' and '"' are written as entities while '&' stays as it is. "<#>"
    // inside a name arrives escaped, so it is not read as a marker.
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
    // Built from a const char*, the text ends at the first NUL, so the file holds one byte, too
    // short for the record. The error leaves stdout empty and the status 1.
    settings.file("short.ini", "\x01\x00");
    Outcome r = run({"--settings", settings / "short.ini", dir.str()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lexfold-list: Stream read error\n");
    EXPECT_EQ(r.out, "");

    r = run({"--settings", settings / "none.ini"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lexfold-list: Cannot open file " + settings / "none.ini" + "\n");

    // A missing directory adds the system's reason to the message.
    r = run({dir / "missing"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lexfold-list: Cannot read directory " + dir / "missing" +
                         ": No such file or directory\n");

    // --help and --version both print to stdout and exit 0.
    r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: lexfold-list"), std::string::npos);
    r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("lexfold-list ", 0), 0u);
}

// Wrong usage: status 2, a message that names what was wrong, a hint to --help, nothing listed.
TEST_F(Lister, WrongUsageNamesTheOption)
{
    // Each case pairs the arguments with what the message must name: a second directory is named
    // as "b", "-o" by its long name, and a switch given "=no" by its name without dashes.
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"--bogus"}, "--bogus"},       {{"a", "b"}, "b"},
        {{"--settings"}, "--settings"}, {{"--dir-prefix"}, "--dir-prefix"},
        {{"-o"}, "--output"},           {{"--hide-extension=no"}, "hide-extension"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_EQ(r.err.rfind("lexfold-list: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    }
}

// Each option changes its one value and overrides the settings file; later options win.
TEST_F(Lister, OptionsOverrideTheSettingsFile)
{
    // A directory with a dot in its name shows that --hide-extension leaves directory names whole.
    dir.dir("old.backup");
    ListingSettings s = ListingSettings::startup();
    s.filePrefix = "file:";
    s.dirPrefix = "<";
    s.dirPostfix = ">";
    s.dirTemplate = "D<#>|";
    s.fileTemplate = "F<#.#>|";
    s.filterText = "*.txt";
    settings.file("s.ini", lexfold::settings::writeRecord(s).bytes());
    const std::string file = settings / "s.ini";

    // "\\n" stays a backslash and an n, so no escapes are decoded. "--filter *.doc --dirs" lists
    // no directory, because neither matches *.doc. In advanced mode, an empty directory template
    // writes nothing for each directory.
    const struct {
        std::vector<std::string> options;
        std::string listing;
    } cases[] = {
        {{}, "file:<b>.html\r\nfile:a.doc\r\nfile:readme.txt\r\n"},
        {{"--file-prefix", "- "}, "- <b>.html\r\n- a.doc\r\n- readme.txt\r\n"},
        {{"--file-prefix=-", "--file-postfix", "\\n"}, "-<b>.html\\n-a.doc\\n-readme.txt\\n"},
        {{"--file-prefix", "", "--file-postfix", "\t"}, "<b>.html\ta.doc\treadme.txt\t"},
        {{"--dirs"}, "<docs><old.backup>file:<b>.html\r\nfile:a.doc\r\nfile:readme.txt\r\n"},
        {{"--dirs", "--no-dirs"}, "file:<b>.html\r\nfile:a.doc\r\nfile:readme.txt\r\n"},
        {{"--dirs", "--dir-prefix", "[", "--dir-postfix", "]\r\n", "--file-postfix", ""},
         "[docs]\r\n[old.backup]\r\nfile:<b>.htmlfile:a.docfile:readme.txt"},
        {{"--hide-extension", "--dirs", "--file-postfix", ";"},
         "<docs><old.backup>file:<b>;file:a;file:readme;"},
        {{"--hide-extension", "--show-extension", "--file-postfix", ";"},
         "file:<b>.html;file:a.doc;file:readme.txt;"},
        {{"--filter", "*.doc;d*"}, "file:a.doc\r\n"},
        {{"--filter", "*.doc", "--dirs"}, "file:a.doc\r\n"},
        {{"--filter", "*.doc", "--no-filter"},
         "file:<b>.html\r\nfile:a.doc\r\nfile:readme.txt\r\n"},
        {{"--advanced"}, "Ddocs|Dold.backup|F&lt;b&gt;.html|Fa.doc|Freadme.txt|"},
        {{"--advanced", "--dir-template", "", "--file-template", "<#>\r\n"},
         "&lt;b&gt;\r\na\r\nreadme\r\n"},
        {{"--advanced", "--basic"}, "file:<b>.html\r\nfile:a.doc\r\nfile:readme.txt\r\n"},
        {{"--file-prefix", "1", "--file-prefix", "2", "--file-postfix", "|"},
         "2<b>.html|2a.doc|2readme.txt|"},
    };
    // Every case starts from the same settings file, with its options placed between the file and
    // the directory.
    for (const auto &c : cases) {
        std::vector<std::string> args = {"--settings", file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(dir.str());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.listing) << (c.options.empty() ? "" : c.options[0]);
    }
    // The options apply after the file wherever they stand on the line.
    const Outcome r = run({"--file-prefix", "+", "--settings", file, dir.str()});
    // Though --file-prefix stands before --settings, it still beats the file's "file:".
    EXPECT_EQ(r.out, "+<b>.html\r\n+a.doc\r\n+readme.txt\r\n");
}

TEST_F(Lister, UnixLineEnds)
{
    // Each CRLF becomes LF and a lone CR stays, so "\r\n\r|\r\n" turns into "\n\r|\n".
    Outcome r = run({"--lf", "--file-postfix", "\r\n\r|\r\n", dir.str()});
    EXPECT_EQ(r.out, "<b>.html\n\r|\na.doc\n\r|\nreadme.txt\n\r|\n");
    r = run({"--lf", "--advanced", dir.str()});
    // No CR is left from the advanced-mode templates' CRLF line ends.
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4);
    // A CR that ends the listing has no LF to wait for and is written.
    r = run({"--lf", "--file-postfix", "\r", dir.str()});
    EXPECT_EQ(r.out, "<b>.html\ra.doc\rreadme.txt\r");
    // A file takes the same bytes as standard output.
    TempDir out;
    // Both postfixes, one made of CRLF pairs around a lone CR and one that is a lone CR, must give
    // the file exactly the bytes that stdout gets.
    for (const char *postfix : {"\r\n\r|\r\n", "\r"}) {
        const std::string target = out / "listing.txt";
        r = run({"--lf", "--file-postfix", postfix, "-o", target, dir.str()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(lexfold::test::readBytes(target),
                  run({"--lf", "--file-postfix", postfix, dir.str()}).out);
        EXPECT_EQ(lexfold::test::readBytes(target).find("\r\n"), std::string::npos);
    }
}

// Sorted entry names of a directory, so that a test can show nothing was left beside the target.
std::vector<std::string> namesIn(const std::string &directory)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(directory)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Lister, OutputFileIsWrittenWholeOrNotAtAll)
{
    TempDir out;
    const std::string target = out / "index.htm";
    Outcome r = run({"--advanced", "-o", target, dir.str()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // With -o the listing goes only to the file, and the file's bytes equal what stdout gets
    // without -o.
    EXPECT_EQ(lexfold::test::readBytes(target), run({"--advanced", dir.str()}).out);

    // A directory that cannot be read leaves the old file as it was, and nothing beside it.
    r = run({"--output", target, dir / "missing"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lexfold::test::readBytes(target), run({"--advanced", dir.str()}).out);
    // Only index.htm remains, so nothing written during the failed run stays in the directory.
    EXPECT_EQ(namesIn(out.str()), std::vector<std::string>{"index.htm"});

    // Neither does a target that cannot be written.
    r = run({"-o", out / "no/such/dir/listing.txt", dir.str()});
    // A missing parent directory gives "Cannot create file" with the path, status 1, and no new
    // name in the directory.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lexfold-list: Cannot create file " + out / "no/such/dir/listing.txt" + "\n");
    EXPECT_EQ(namesIn(out.str()), std::vector<std::string>{"index.htm"});
}

// Under `ulimit -f` a listing that outgrows the limit is a write error like any other: a message,
// status 1, the old file as it was and nothing beside it.
TEST_F(Lister, OutputBeyondTheFileSizeLimitIsAWriteError)
{
    TempDir out;
    const std::string target = out / "out.txt";
    out.file("out.txt", "old listing");
    // Each of the three file lines carries a 5000-byte postfix, so even the first line passes 4096
    // bytes.
    const Outcome r =
        run({"--file-postfix", std::string(5000, 'x'), "-o", target, dir.str()}, 4096);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "lexfold-list: Stream write error\n");
    // The failed run leaves the previous content untouched.
    EXPECT_EQ(lexfold::test::readBytes(target), "old listing");
    EXPECT_EQ(namesIn(out.str()), std::vector<std::string>{"out.txt"});
}

// A FIFO is written into and stays a FIFO; a name of the longest length is written; a settings
// file saved to a dangling link creates the link's target.
TEST_F(Lister, OutputTargetsOfEveryKind)
{
    TempDir out;
    const std::string fifo = out / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Outcome r{};
    // readFifoAfter opens the reading end first, so the lister's opening of the FIFO for writing
    // does not wait; the listing must fit in the FIFO's buffer.
    EXPECT_EQ(lexfold::test::readFifoAfter(fifo,
                                           [&] {
                                               r = run({"-o", fifo, dir.str()});
                                           }),
              "<b>.html\r\na.doc\r\nreadme.txt\r\n");
    EXPECT_EQ(r.status, 0) << r.err;
    struct stat st {};
    // lstat checks the node itself: it must still be a FIFO after the run, not a regular file put
    // in its place.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // The 255-byte name first takes a listing, then a settings record written over it.
    const std::string longest = out / std::string(255, 'n');
    r = run({"-o", longest, dir.str()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lexfold::test::readBytes(longest), "<b>.html\r\na.doc\r\nreadme.txt\r\n");
    r = run({"--save-settings", longest});
    EXPECT_EQ(r.status, 0) << r.err;
    // 124 bytes is the startup record: 4 for the version, 7 × 4 for the lengths, 87 for the seven
    // texts (1 + 1 + 0 + 2 + 3 + 39 + 41) and 5 for the Booleans.
    EXPECT_EQ(lexfold::test::readBytes(longest).size(), 124u);

    // link.ini points at made.ini, which does not exist yet.
    std::filesystem::create_symlink("made.ini", out / "link.ini");
    r = run({"--save-settings", out / "link.ini"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Saving through the link keeps link.ini a link and creates made.ini, and no other name
    // appears.
    EXPECT_TRUE(std::filesystem::is_symlink(out / "link.ini"));
    EXPECT_EQ(lexfold::test::readBytes(out / "made.ini").size(), 124u);
    EXPECT_EQ(namesIn(out.str()),
              (std::vector<std::string>{"fifo", "link.ini", "made.ini", std::string(255, 'n')}));
}

// A record built here byte by byte: the version, seven Strings, five Booleans.
std::string record(const std::vector<std::string> &texts, const std::vector<bool> &flags)
{
    // Each integer is four bytes, lowest first, so a length of 3 becomes 03 00 00 00.
    auto integer = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    };
    // The version, 1, comes first, then each text as its length followed by its bytes.
    std::string out = integer(1);
    for (const std::string &t : texts) {
        out += integer(static_cast<std::uint32_t>(t.size())) + t;
    }
    for (bool f : flags) {
        // A true flag is the byte 0xFF and a false one the byte 0.
        out += f ? '\xFF' : '\0';
    }
    return out;
}

TEST_F(Lister, SaveSettingsWritesTheRecord)
{
    const std::string dirLine = "<br /><a href=\"<#>/index.htm\"><#></a>\r\n";
    const std::string fileLine = "<br />Download: <a href=\"<#.#>\"><#></a>\r\n";
    Outcome r = run({"--save-settings", settings / "startup.ini"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string startup = lexfold::test::readBytes(settings / "startup.ini");
    EXPECT_EQ(startup.size(), 124u);
    // The flags follow the order that --show-settings prints: hide extension, don't list dirs, use
    // filter, active, advanced. Startup has only don't list dirs and active on.
    EXPECT_EQ(startup, record({"[", "]", "", "\r\n", "*.*", dirLine, fileLine},
                              {false, true, false, true, false}));

    // --dirs clears don't list dirs, while --hide-extension, --filter and --advanced set their
    // flags. The texts left untouched keep their startup values, as the expected record shows.
    r = run({"--advanced", "--filter", "*.mp3", "--dirs", "--hide-extension", "--file-prefix", "\t",
             "--dir-template", "d\\<#>", "--save-settings", settings / "mine.ini"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lexfold::test::readBytes(settings / "mine.ini"),
              record({"[", "]", "\t", "\r\n", "*.mp3", "d\\<#>", fileLine},
                     {true, false, true, true, true}));
    // What was saved lists as the options did.
    EXPECT_EQ(run({"-s", settings / "mine.ini", dir.str()}).out,
              run({"--advanced", "--filter", "*.mp3", "--dir-template", "d\\<#>", dir.str()}).out);
}

TEST_F(Lister, ShowSettingsQuotesEveryByte)
{
    ListingSettings s = ListingSettings::startup();
    s.dirPrefix = "\t[";
    s.filePrefix = "caf\xC3\xA9 \xFF\x01\\";
    s.fileTemplate = "<a href=\"<#url>\">\r\n";
    s.advanced = true;
    s.active = false;
    settings.file("s.ini", lexfold::settings::writeRecord(s).bytes());
    const Outcome r = run({"--show-settings", "-s", settings / "s.ini"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Printable bytes pass unchanged, including the UTF-8 pair C3 A9. Tab, CR and LF become \t, \r
    // and \n, the bytes 0xFF and 0x01 become \xFF and \x01, and a backslash or double quote gets a
    // backslash before it. Booleans print as on or off.
    EXPECT_EQ(r.out, "Dir prefix: \"\\t[\"\n"
                     "Dir postfix: \"]\"\n"
                     "File prefix: \"caf\xC3\xA9 \\xFF\\x01\\\\\"\n"
                     "File postfix: \"\\r\\n\"\n"
                     "Filter text: \"*.*\"\n"
                     "Directory template: \"<br /><a href=\\\"<#>/index.htm\\\"><#></a>\\r\\n\"\n"
                     "File template: \"<a href=\\\"<#url>\\\">\\r\\n\"\n"
                     "Hide extension: off\n"
                     "Don't list dirs: on\n"
                     "Use filter: off\n"
                     "Active: off\n"
                     "Advanced: on\n");
}

} // namespace
