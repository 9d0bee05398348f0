// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/EntryTemplate.h"
#include "listing/Examples.h"
#include "listing/Listing.h"
#include "listing/ParseLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using lexfold::listing::appendCsvField;
using lexfold::listing::appendHumanSize;
using lexfold::listing::buildListing;
using lexfold::listing::EntryDetails;
using lexfold::listing::ListingSettings;

namespace {

std::string build(const std::vector<std::string_view> &entries, const ListingSettings &s,
                  const std::vector<EntryDetails> &details = {})
{
    return buildListing(std::span<const std::string_view>(entries), s, details);
}

ListingSettings withTemplates(std::string dirTemplate, std::string fileTemplate)
{
    ListingSettings s = ListingSettings::startup();
    s.advanced = true;
    s.dirTemplate = std::move(dirTemplate);
    s.fileTemplate = std::move(fileTemplate);
    return s;
}

TEST(HumanSize, AsLsWritesIt)
{
    const std::pair<std::uint64_t, const char *> cases[] = {
        {0, "0"},
        {1, "1"},
        {999, "999"},
        {1023, "1023"},
        {1024, "1.0K"},
        {1025, "1.1K"},
        {10239, "10K"},
        {10240, "10K"},
        {12 * 1024, "12K"},
        {1048575, "1.0M"},
        {4404019, "4.2M"},
        {1181116006, "1.1G"},
        {5ull << 30, "5.0G"},
        {~0ull, "16E"},
    };
    for (const auto &[size, shown] : cases) {
        std::string out;
        appendHumanSize(out, size);
        EXPECT_EQ(out, shown) << size;
    }
}

TEST(CsvField, QuotedOnlyWhereATableNeedsIt)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"plain.txt", "plain.txt"},
        {" spaced <b> & ", " spaced <b> & "},
        {"a&lt;b", "\"a&lt;b\""},
        {"say \"hi\".mp3", "\"say \"\"hi\"\".mp3\""},
        {"x;y.flac", "\"x;y.flac\""},
        {"x,y", "\"x,y\""},
        {"new\nline", "\"new\nline\""},
        {"cr\r", "\"cr\r\""},
        {"\"", "\"\"\"\""},
    };
    for (const auto &[text, field] : cases) {
        std::string out;
        appendCsvField(out, text);
        EXPECT_EQ(out, field) << text;
    }
}

// Every byte class of a name in one table: the link target, the shown name and the extension.
TEST(ValueMarkers, NamesOfEveryByteClass)
{
    const ListingSettings s =
        withTemplates("D:<#url>|<#name>|<#ext>|<#size>\n", "F:<#url>|<#name>|<#ext>\n");
    const struct {
        std::string_view entry;
        std::string line;
    } cases[] = {
        {"plain.txt", "F:plain.txt|plain.txt|txt\n"},
        {"AZaz09-._~", "F:AZaz09-._~|AZaz09-._~|_~\n"},
        {"two words.txt", "F:two%20words.txt|two words.txt|txt\n"},
        {"100%.txt", "F:100%25.txt|100%.txt|txt\n"},
        {"hash#tag?.txt", "F:hash%23tag%3F.txt|hash#tag?.txt|txt\n"},
        {"a<b>\"c\".html", "F:a%3Cb%3E%22c%22.html|a&lt;b&gt;&quot;c&quot;.html|html\n"},
        {"x.<tar>.gz", "F:x.%3Ctar%3E.gz|x.&lt;tar&gt;.gz|&lt;tar&gt;.gz\n"},
        {"caf\xC3\xA9", "F:caf%C3%A9|caf\xC3\xA9|\n"},
        {"\xFF\x01\t", "F:%FF%01%09|\xFF\x01\t|\n"},
        {"README", "F:README|README|\n"},
        {".profile", "F:.profile|.profile|profile\n"},
        {"notes.", "F:notes.|notes.|\n"},
        {"a/b+c&d=e;f,g", "F:a%2Fb%2Bc%26d%3De%3Bf%2Cg|a/b+c&amp;d=e;f,g|\n"},
        {"a&lt;b.&amp;", "F:a%26lt%3Bb.%26amp%3B|a&amp;lt;b.&amp;amp;|&amp;amp;\n"},
        {"[d#1]", "D:d%231|d#1||\n"},
        {"[old.backup]", "D:old.backup|old.backup||\n"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(build({c.entry}, s), c.line) << c.entry;
    }
}

TEST(ValueMarkers, SizesAndDatesFromTheDetails)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const ListingSettings s =
        withTemplates("<#>;<#size>;<#hsize>;<#date>\n", "<#.#>;<#size>;<#hsize>;<#date>\n");
    const std::vector<std::string_view> entries = {"[dir]", "empty.txt", "k.bin", "big.iso",
                                                   "broken.lnk"};
    const std::vector<EntryDetails> details = {
        {true, 4096, 0},
        {true, 0, 86400 + 3600 + 59},
        {true, 10239, 1700000000},
        {true, 5ull << 30, 1700000030},
        {false, 0, 0},
    };
    EXPECT_EQ(build(entries, s, details), "dir;;;1970-01-01 00:00\n"
                                          "empty.txt;0;0;1970-01-02 01:00\n"
                                          "k.bin;10239;10K;2023-11-14 22:13\n"
                                          "big.iso;5368709120;5.0G;2023-11-14 22:13\n"
                                          "broken.lnk;;;\n");
    // Without details every such value is empty.
    EXPECT_EQ(build({"a.txt"}, s), "a.txt;;;\n");
    EXPECT_TRUE(lexfold::listing::usesDetails(s));
    EXPECT_FALSE(lexfold::listing::usesDetails(withTemplates("<#url>", "<#name><#ext>")));
    ListingSettings basic = s;
    basic.advanced = false;
    EXPECT_FALSE(lexfold::listing::usesDetails(basic));
}

// Each entry's date is its own local minute, however the entries before it fell: the minute that
// the previous entry's text was kept for ends where the local minute does, also in a zone whose
// offset is not a whole number of minutes. Years before 1000 keep four digits.
TEST(ValueMarkers, DateOfEachEntryIsItsOwnLocalMinute)
{
    const struct {
        const char *zone;
        bool fromDatabase; // a zone of the machine's zone database, which may lack it
        std::vector<std::pair<std::int64_t, const char *>> times;
    } cases[] = {
        {"UTC",
         false,
         {{-62135596800, "0001-01-01 00:00"},
          {-30610224001, "0999-12-31 23:59"},
          {-30610224000, "1000-01-01 00:00"},
          {31536000, "1971-01-01 00:00"},
          {31536060, "1971-01-01 00:01"},
          {31536599, "1971-01-01 00:09"},
          {31536600, "1971-01-01 00:10"},
          {253402300740, "9999-12-31 23:59"}}},
        // Monrovia's offset until 1972, in the form TZ takes without a zone database.
        {"MMT0:44:30",
         false,
         {{31536000, "1970-12-31 23:15"},
          {31536029, "1970-12-31 23:15"},
          {31536030, "1970-12-31 23:16"},
          {31536050, "1970-12-31 23:16"},
          {31536089, "1970-12-31 23:16"},
          {31536090, "1970-12-31 23:17"},
          {31536020, "1970-12-31 23:15"}}},
        // Counted with leap seconds, the minute after the first one begins a second late.
        {"right/UTC",
         true,
         {{78796799, "1972-06-30 23:59"},
          {78796800, "1972-06-30 23:59"},
          {78796801, "1972-07-01 00:00"},
          {78796860, "1972-07-01 00:00"},
          {78796861, "1972-07-01 00:01"}}},
    };
    const ListingSettings s = withTemplates("", "<#name> <#date>\n");
    for (const auto &c : cases) {
        if (c.fromDatabase &&
            !std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone)) {
            continue;
        }
        ::setenv("TZ", c.zone, 1);
        ::tzset();
        std::vector<std::string> names;
        std::vector<EntryDetails> details;
        std::string expected;
        for (const auto &[seconds, shown] : c.times) {
            names.push_back("f" + std::to_string(names.size()));
            details.push_back({true, 0, seconds});
            expected += names.back() + " " + shown + "\n";
        }
        const std::vector<std::string_view> entries(names.begin(), names.end());
        EXPECT_EQ(build(entries, s, details), expected) << c.zone;
    }
    ::setenv("TZ", "UTC", 1);
    ::tzset();
}

// The template is split at the value markers as they stand; each piece is filled as ParseLine
// fills a template, so a template without them gives exactly ParseLine's text.
TEST(ValueMarkers, SplitRule)
{
    const std::vector<std::pair<std::string, std::string>> names = {
        {"readme", "txt"}, {"", "README"},  {"notes", ""},   {"<#>", "x"},
        {"#>", "<"},       {"<#url>", "a"}, {"a<#", "size>"}};
    const std::vector<std::string> plainTemplates = {
        "<br />Download: <a href=\"<#.#>\"><#></a>\r\n",
        "<<#>#>",
        "<#<#>.#>",
        "",
        "<#url",
        "<#.#><#>",
        "#>"};
    for (const std::string &t : plainTemplates) {
        const lexfold::listing::EntryTemplate templ(t);
        EXPECT_FALSE(templ.usesDetails());
        for (const auto &[name, ext] : names) {
            std::string out;
            std::string scratch;
            templ.append(out, scratch, {name, ext, name + "." + ext, ext, false, nullptr});
            EXPECT_EQ(out, lexfold::listing::ParseLine(t, name, ext)) << t << " " << name;
        }
    }
    // Pieces are filled apart: "<" before a value and "#>" after it form no marker, and a
    // marker a name forms with a piece stays a piece's business.
    const ListingSettings s = withTemplates("", "<<#ext>#>|<<#>url>|<#name><#>");
    EXPECT_EQ(build({"a.b"}, s), "<b#>|<aurl>|a.ba");
    // A name holding a value marker is written as text, escaped.
    EXPECT_EQ(build({"<#url>.<#size>"}, withTemplates("", "<#url> <#name> <#>\n")),
              "%3C%23url%3E.%3C%23size%3E &lt;#url&gt;.&lt;#size&gt; &lt;#url&gt;\n");
}

TEST(Examples, EachIsWholeAndFindable)
{
    ASSERT_FALSE(lexfold::listing::examples().empty());
    for (const auto &e : lexfold::listing::examples()) {
        EXPECT_EQ(lexfold::listing::findExample(e.name), &e);
        EXPECT_TRUE(e.settings.active) << e.name;
        EXPECT_FALSE(e.title.empty());
    }
    EXPECT_EQ(lexfold::listing::findExample("none"), nullptr);
    const std::vector<std::string_view> entries = {"[Album]", "01 Intro.mp3", "cover.jpg",
                                                   "two words.flac"};
    // The playlist's filter works through the mask the entries are read with.
    const ListingSettings &m3u = lexfold::listing::findExample("m3u")->settings;
    EXPECT_EQ(m3u.mask().substr(0, 12), "*.mp3;*.ogg;");
    EXPECT_EQ(build({"01 Intro.mp3", "two words.flac"}, m3u), "01 Intro.mp3\r\ntwo words.flac\r\n");
    EXPECT_EQ(build(entries, lexfold::listing::findExample("download-page")->settings),
              "<li><a href=\"Album/\">Album/</a></li>\r\n"
              "<li><a href=\"01%20Intro.mp3\">01 Intro.mp3</a></li>\r\n"
              "<li><a href=\"cover.jpg\">cover.jpg</a></li>\r\n"
              "<li><a href=\"two%20words.flac\">two words.flac</a></li>\r\n");
    EXPECT_EQ(build(entries, lexfold::listing::findExample("plain")->settings),
              "Album/\r\n01 Intro.mp3\r\ncover.jpg\r\ntwo words.flac\r\n");
}

// Each example writes what its format needs whatever the names hold: the HTML ones show a name
// as it is, "&" included, and the table quotes its fields for a spreadsheet and escapes nothing.
TEST(Examples, NamesSurviveTheirFormat)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::vector<std::string_view> entries = {"[a&amp;b]", "a&lt;b", "say \"hi\".mp3",
                                                   "x;y.flac"};
    const std::vector<EntryDetails> details = {
        {true, 4096, 0}, {true, 1, 60}, {true, 2048, 120}, {true, 3, 180}};
    auto of = [&](const char *name) {
        return build(entries, lexfold::listing::findExample(name)->settings, details);
    };
    EXPECT_EQ(of("table"), "\"a&lt;b\";1;1970-01-01 00:01\r\n"
                           "\"say \"\"hi\"\".mp3\";2048;1970-01-01 00:02\r\n"
                           "\"x;y.flac\";3;1970-01-01 00:03\r\n");
    EXPECT_EQ(of("download-page"),
              "<li><a href=\"a%26amp%3Bb/\">a&amp;amp;b/</a></li>\r\n"
              "<li><a href=\"a%26lt%3Bb\">a&amp;lt;b</a></li>\r\n"
              "<li><a href=\"say%20%22hi%22.mp3\">say &quot;hi&quot;.mp3</a></li>\r\n"
              "<li><a href=\"x%3By.flac\">x;y.flac</a></li>\r\n");
    EXPECT_EQ(of("download-table"),
              "<tr><td><a href=\"a%26amp%3Bb/\">a&amp;amp;b/</a></td><td></td>"
              "<td>1970-01-01 00:00</td></tr>\r\n"
              "<tr><td><a href=\"a%26lt%3Bb\">a&amp;lt;b</a></td><td>1</td>"
              "<td>1970-01-01 00:01</td></tr>\r\n"
              "<tr><td><a href=\"say%20%22hi%22.mp3\">say &quot;hi&quot;.mp3</a></td><td>2.0K</td>"
              "<td>1970-01-01 00:02</td></tr>\r\n"
              "<tr><td><a href=\"x%3By.flac\">x;y.flac</a></td><td>3</td>"
              "<td>1970-01-01 00:03</td></tr>\r\n");
}

} // namespace
