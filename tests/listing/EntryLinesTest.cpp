// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/EntryLines.h"
#include "listing/ListingText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using lexfold::listing::buildListing;
using lexfold::listing::EntryDetails;
using lexfold::listing::EntryLines;
using lexfold::listing::EntryOrder;
using lexfold::listing::EntrySource;
using lexfold::listing::ListingSettings;
using lexfold::listing::ListingText;
using lexfold::listing::TextLines;

namespace {

// Serves names from a vector it owns; each entry is a view into names_ and stays valid as long as
// the Names object lives.
class Names final : public EntrySource {
  public:
    explicit Names(std::vector<std::string> names) : names_(std::move(names)) {}
    std::size_t count() const override { return names_.size(); }
    std::string_view entry(std::size_t index) const override { return names_[index]; }

  private:
    std::vector<std::string> names_;
};

// names and lines are shared pointers because EntryLines is given the same names. whole is the
// eagerly built text that the lines must match.
struct Made {
    std::shared_ptr<const Names> names;
    std::shared_ptr<const EntryLines> lines;
    std::string whole;
};

// Builds one listing two ways, the whole text from buildListing and the lazy EntryLines, from the
// same names, settings and details.
Made make(std::vector<std::string> names, const ListingSettings &s,
          std::vector<EntryDetails> details = {})
{
    Made m;
    m.names = std::make_shared<const Names>(std::move(names));
    // Empty details become a null pointer and an empty span, so both ways of building see no
    // details at all.
    auto shared = details.empty()
                      ? nullptr
                      : std::make_shared<const std::vector<EntryDetails>>(std::move(details));
    // The span points into the vector that shared owns, and EntryLines receives that same vector.
    std::span<const EntryDetails> span;
    if (shared != nullptr) {
        span = *shared;
    }
    m.whole = buildListing(*m.names, s, span);
    m.lines = std::make_shared<EntryLines>(m.names, std::make_shared<const EntryOrder>(*m.names), s,
                                           shared);
    return m;
}

// Every range of lines, and every offset's line and character, agree with the whole text's.
void expectSameLines(const Made &m)
{
    // TextLines over the whole text serves as the reference for line counts and line ranges.
    const TextLines whole(m.whole);
    ASSERT_EQ(m.lines->text(), m.whole);
    ASSERT_EQ(m.lines->lineCount(), whole.lineCount());
    const std::size_t n = whole.lineCount();
    // from runs up to n and to runs up to n + 1, so ranges that end past the last line are
    // compared as well.
    for (std::size_t from = 0; from <= n; ++from) {
        for (std::size_t to = from; to <= n + 1; ++to) {
            ASSERT_EQ(m.lines->lines(from, to), whole.lines(from, to)) << from << ".." << to;
        }
    }
    // lazy reads from EntryLines and held from the finished string. Every byte offset, the end
    // included, must map to the same line and character in both.
    ListingText lazy;
    lazy.assign(m.lines);
    ListingText held;
    held.assign(m.whole);
    for (std::size_t at = 0; at <= m.whole.size(); ++at) {
        ASSERT_EQ(lazy.lineOf(at), held.lineOf(at)) << at;
        ASSERT_EQ(lazy.characterOf(at), held.characterOf(at)) << at;
    }
    EXPECT_EQ(lazy.size(), m.whole.size());
    EXPECT_EQ(lazy.characterCount(), held.characterCount());
}

ListingSettings basic()
{
    return ListingSettings::startup();
}

ListingSettings advanced()
{
    ListingSettings s = ListingSettings::startup();
    s.advanced = true;
    return s;
}

// The names mix brackets, line breaks inside names, CR LF, markers, trailing dots, hidden names,
// and multi-byte and invalid UTF-8.
const std::vector<std::string> kTricky = {
    "[.]", "[..]", "[dir]", "[multi\nline dir]", "[x",      "a.txt", "b\r\nc.doc", "bare", "\nlead",
    "[]",  "<#>",  "#.x",   "caf\xc3\xa9\n\xff", "trail\n", "dot.",  ".hidden"};

// name becomes the suffix of each test's name through the name generator in the instantiation.
struct SettingsCase {
    const char *name;
    ListingSettings settings;
};

ListingSettings with(ListingSettings s, void (*change)(ListingSettings &))
{
    change(s);
    return s;
}

class EntryLinesTable : public testing::TestWithParam<SettingsCase> {};

TEST_P(EntryLinesTable, LinesAreTheWholeListings)
{
    expectSameLines(make(kTricky, GetParam().settings));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EntryLinesTable,
    testing::Values(
        SettingsCase{"startup", basic()},
        SettingsCase{"directories", with(basic(),
                                         [](ListingSettings &s) {
                                             // A directory postfix holding two breaks makes each
                                             // directory add an empty line.
                                             s.dontListDirs = false;
                                             s.dirPostfix = "]\r\n\r\n";
                                         })},
        SettingsCase{"oneLine", with(basic(), [](ListingSettings &s) { s.filePostfix = ";"; })},
        SettingsCase{"breakSplitAcrossEntries", with(basic(),
                                                     [](ListingSettings &s) {
                                                         // With "\n" before each file and "\r" after it, the
                                                         // CR and LF of a break come from two neighbouring
                                                         // entries.
                                                         s.filePrefix = "\n";
                                                         s.filePostfix = "\r";
                                                         s.hideExtension = true;
                                                     })},
        SettingsCase{"advanced", advanced()},
        SettingsCase{"valueMarkers", with(advanced(),
                                          [](ListingSettings &s) {
                                              s.dirTemplate = "<#name:csv>\r\n<#url>";
                                              s.fileTemplate =
                                                  "<#name>|<#ext>|<#size>|<#hsize>\r\n<#>\n";
                                          })},
        SettingsCase{"emptyTemplates", with(advanced(),
                                            [](ListingSettings &s) {
                                                // An empty directory template makes directories add
                                                // no text at all.
                                                s.dirTemplate.clear();
                                                s.fileTemplate = "<#.#>";
                                            })}),
    [](const testing::TestParamInfo<SettingsCase> &row) { return std::string(row.param.name); });

TEST(EntryLines, DetailsGoWithTheirEntries)
{
    ListingSettings s = advanced();
    s.fileTemplate = "<#> <#size> <#date>\r\n";
    // There are three fewer details than names, so the last three entries have none. Each i with i
    // % 4 == 1 gets false as the first field, and sizes and dates grow with i.
    std::vector<EntryDetails> details(kTricky.size() - 3);
    for (std::size_t i = 0; i < details.size(); ++i) {
        details[i] = {i % 4 != 1, 1000 * i, 86400 * static_cast<std::int64_t>(i)};
    }
    expectSameLines(make(kTricky, s, details));
}

// Names and templates drawn from the characters that make lines, markers and brackets.
TEST(EntryLines, RandomListingsAgree)
{
    // A fixed seed makes every run draw the same listings.
    std::mt19937 random(24);
    const std::string alphabet = "ab.#<>[]\r\n\xc3\xa9";
    // draw gives from 0 up to most characters. The alphabet holds the two bytes of a two-byte
    // sequence on their own, so drawn text can be broken UTF-8.
    const auto draw = [&](std::size_t most) {
        std::string s;
        for (std::size_t n = random() % (most + 1); n > 0; --n) {
            s += alphabet[random() % alphabet.size()];
        }
        return s;
    };
    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> names;
        for (std::size_t n = random() % 40; n > 0; --n) {
            std::string name = draw(6);
            // One name in three is bracketed and may be "[]". An empty unbracketed name becomes
            // "x".
            names.push_back(random() % 3 == 0 ? "[" + name + "]" : name.empty() ? "x" : name);
        }
        ListingSettings s = random() % 2 == 0 ? basic() : advanced();
        s.dontListDirs = random() % 2 == 0;
        s.hideExtension = random() % 2 == 0;
        s.dirPrefix = draw(3);
        s.dirPostfix = draw(4);
        s.filePrefix = draw(3);
        s.filePostfix = draw(4);
        // Both templates always keep their markers, with random text around them.
        s.dirTemplate = draw(3) + "<#>" + draw(4);
        s.fileTemplate = draw(3) + "<#.#>" + draw(2) + "<#>" + draw(4);
        SCOPED_TRACE(round);
        expectSameLines(make(names, s));
    }
}

// Past the first marks: every line's start, in bytes and characters, and the line of the
// offsets around it.
TEST(EntryLines, ManyLinesAcrossTheMarks)
{
    std::vector<std::string> names;
    for (int i = 0; i < 900; ++i) {
        // Every 7th name is a bracketed directory, and every 97th holds two line breaks. The
        // two-byte prefix makes byte offsets and character offsets differ.
        names.push_back((i % 7 == 0 ? "[d" : "f\xc3\xa9") + std::to_string(i) +
                        (i % 97 == 0 ? "\n\n" : "") + (i % 7 == 0 ? "]" : ".txt"));
    }
    ListingSettings s = basic();
    s.dontListDirs = false;
    // Each file adds two lines: one ending in CR LF and one holding "-".
    s.filePostfix = "\r\n-\n";
    const Made m = make(names, s);
    ASSERT_EQ(m.lines->text(), m.whole);
    ListingText lazy;
    lazy.assign(m.lines);
    ListingText held;
    held.assign(m.whole);
    ASSERT_EQ(lazy.lineCount(), held.lineCount());
    // More than four times kLines lines, so the lookups cross several marks.
    ASSERT_GT(lazy.lineCount(), 4 * lexfold::listing::LineMarks::kLines);
    // Lines are visited from last to first, so the very first query reaches the end of the text.
    for (std::size_t line = lazy.lineCount(); line-- > 0;) {
        ASSERT_EQ(lazy.lineStart(line), held.lineStart(line)) << line;
        ASSERT_EQ(lazy.lineStartCharacter(line), held.lineStartCharacter(line)) << line;
        ASSERT_EQ(lazy.lineBytes(line), held.lineBytes(line)) << line;
        const std::size_t start = held.lineStart(line);
        for (const std::size_t at : {start, start + 1, start > 0 ? start - 1 : 0}) {
            ASSERT_EQ(lazy.lineOf(at), held.lineOf(at)) << at;
            ASSERT_EQ(lazy.characterOf(at), held.characterOf(at)) << at;
        }
        const std::size_t c = held.lineStartCharacter(line);
        ASSERT_EQ(lazy.lineAtCharacter(c), line);
        // c + 5 is counted in characters and can run into the next line.
        ASSERT_EQ(lazy.textBetween(c, c + 5), held.textBetween(c, c + 5));
    }
    lazy.select(7, 5000);
    // Selecting from 7 to 5000 gives the bytes in between, 4993 of them.
    EXPECT_EQ(lazy.selectedBytes(), m.whole.substr(7, 4993));
}

TEST(ListingText, CharactersOfLinesAndBreaks)
{
    ListingText text;
    // The text is "ab", CR LF, a two-byte character, a four-byte character, LF and "z", so it has
    // three lines.
    text.assign("ab\r\n\xc3\xa9\xf0\x9f\x98\x80\nz");
    EXPECT_EQ(text.characterCount(), 8u); // "ab", break, U+00E9, two units, break, "z"
    EXPECT_EQ(text.lineStartCharacter(1), 3u);
    EXPECT_EQ(text.lineStartCharacter(2), 7u);
    EXPECT_EQ(text.lineAtCharacter(2), 0u); // the break belongs to its line
    EXPECT_EQ(text.lineAtCharacter(3), 1u);
    // A character past the end gives the last line.
    EXPECT_EQ(text.lineAtCharacter(99), 2u);
    EXPECT_EQ(text.characterOf(3), 2u); // between CR and LF: the break
    // Byte 6 starts the four-byte character, which takes characters 4 and 5.
    EXPECT_EQ(text.characterOf(6), 4u);
    // Text comes back in UTF-16 units, and the CR LF comes back as one "\n".
    EXPECT_EQ(text.textBetween(1, 8), u"b\n\u00E9\U0001F600\nz");
    // The range 4..5 holds only the first unit of a surrogate pair.
    EXPECT_EQ(text.textBetween(4, 5), std::u16string(1, u'\xD83D'));
    // An end past the text stops at the text's end.
    EXPECT_EQ(text.textBetween(6, 99), u"\nz");
}

} // namespace
