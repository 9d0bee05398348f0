// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/Listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using lexfold::listing::buildListing;
using lexfold::listing::IsBracketed;
using lexfold::listing::ListingSettings;

namespace {

// Wraps the vector in a span for buildListing and passes no details.
std::string build(const std::vector<std::string_view> &entries, const ListingSettings &s)
{
    return buildListing(std::span<const std::string_view>(entries), s);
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

// A name counts as bracketed only when it starts with "[" and ends with "]", two separate
// characters, so "[]" counts and "[" does not.
TEST(IsBracketed, Table)
{
    EXPECT_TRUE(IsBracketed("[a]"));
    EXPECT_TRUE(IsBracketed("[]"));
    EXPECT_TRUE(IsBracketed("[..]"));
    EXPECT_FALSE(IsBracketed(""));
    EXPECT_FALSE(IsBracketed("["));
    EXPECT_FALSE(IsBracketed("]"));
    EXPECT_FALSE(IsBracketed("[a"));
    EXPECT_FALSE(IsBracketed("a]"));
}

TEST(StartupSettings, AreTheWindowsValues)
{
    const ListingSettings s = ListingSettings::startup();
    EXPECT_EQ(s.dirPrefix, "[");
    EXPECT_EQ(s.dirPostfix, "]");
    EXPECT_EQ(s.filePrefix, "");
    EXPECT_EQ(s.filePostfix, "\r\n");
    EXPECT_EQ(s.filterText, "*.*");
    EXPECT_EQ(s.dirTemplate, "<br /><a href=\"<#>/index.htm\"><#></a>\r\n");
    EXPECT_EQ(s.fileTemplate, "<br />Download: <a href=\"<#.#>\"><#></a>\r\n");
    EXPECT_FALSE(s.hideExtension);
    EXPECT_TRUE(s.dontListDirs);
    EXPECT_FALSE(s.useFilter);
    EXPECT_TRUE(s.active);
    EXPECT_FALSE(s.advanced);
}

// "[.]" and "[..]" are left out of every listing here even when directories are listed.
// "[old.backup]" shows that hiding extensions leaves directories whole.
const std::vector<std::string_view> kEntries = {
    "[.]", "[..]", "a.b.c", "[docs]", "notes.", "[old.backup]", ".profile", "README", "readme.txt"};

// what is printed when a case fails, to name the case.
struct Case {
    const char *what;
    ListingSettings settings;
    std::vector<std::string_view> entries;
    std::string expected;
};

class Rebuild : public ::testing::TestWithParam<Case> {};

TEST_P(Rebuild, Builds)
{
    const Case &c = GetParam();
    EXPECT_EQ(build(c.entries, c.settings), c.expected) << c.what;
}

// Applies change to a copy of s and returns the copy, so a case can differ from basic() or
// advanced() in a few fields.
ListingSettings with(ListingSettings s, void (*change)(ListingSettings &))
{
    change(s);
    return s;
}

// With directories on, "[" and "]" add no line break, so directories run together before the first
// file. In advanced mode, a name with no dot leaves <#> empty, and "notes." leaves <#.#> as it
// stands. <, > and " are escaped, but & and other bytes are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rebuild,
    ::testing::Values(
        Case{"start-up: files only, one per line", basic(), kEntries,
             "a.b.c\r\nnotes.\r\n.profile\r\nREADME\r\nreadme.txt\r\n"},
        Case{"dirs on: brackets, no line break, dirs first, dots skipped",
             with(basic(), [](ListingSettings &s) { s.dontListDirs = false; }), kEntries,
             "[docs][old.backup]a.b.c\r\nnotes.\r\n.profile\r\nREADME\r\nreadme.txt\r\n"},
        Case{"hide extension cuts at the first dot, never a directory",
             with(basic(),
                  [](ListingSettings &s) {
                      // The cut comes at the first dot: "a.b.c" becomes "a", and both ".profile"
                      // and "README" become nothing, so only the prefix "- " is left.
                      s.hideExtension = true;
                      s.dontListDirs = false;
                      s.filePrefix = "- ";
                  }),
             kEntries, "[docs][old.backup]- a\r\n- notes\r\n- \r\n- \r\n- readme\r\n"},
        Case{"empty list", basic(), {}, ""},
        Case{"plain file in brackets counts as a directory",
             with(basic(), [](ListingSettings &s) { s.dontListDirs = false; }),
             {"[x]", "y"},
             "[x]y\r\n"},
        Case{"bracketed file left out while dirs are off", basic(), {"[x]", "y"}, "y\r\n"},
        Case{"advanced lists dirs despite Don't list dirs",
             advanced(),
             {"[docs]", "readme.txt"},
             "<br /><a href=\"docs/index.htm\">docs</a>\r\n"
             "<br />Download: <a href=\"readme.txt\">readme</a>\r\n"},
        Case{"advanced: no dot, and a trailing dot",
             advanced(),
             {"README", "notes."},
             "<br />Download: <a href=\".README\"></a>\r\n"
             "<br />Download: <a href=\"<#.#>\">notes</a>\r\n"},
        Case{"advanced escapes markup in names",
             advanced(),
             {"[<b>]", "a\"b.<x>"},
             "<br /><a href=\"&lt;b&gt;/index.htm\">&lt;b&gt;</a>\r\n"
             "<br />Download: <a href=\"a&quot;b.&lt;x&gt;\">a&quot;b</a>\r\n"},
        Case{"advanced leaves & and other bytes alone",
             advanced(),
             {"a&b.t\xe9xt"},
             "<br />Download: <a href=\"a&b.t\xe9xt\">a&b</a>\r\n"},
        Case{"basic writes markup names as they are",
             with(basic(), [](ListingSettings &s) { s.dontListDirs = false; }),
             {"[<#>]", "<#.#>"},
             "[<#>]<#.#>\r\n"},
        Case{"advanced: a name holding a marker is not expanded again",
             advanced(),
             {"<#>.<#.#>"},
             "<br />Download: <a href=\"&lt;#&gt;.&lt;#.#&gt;\">&lt;#&gt;</a>\r\n"}));

TEST(Rebuild, DirectoriesComeFirstWhateverTheOrder)
{
    ListingSettings s = basic();
    s.dontListDirs = false;
    s.dirPostfix = "]\r\n";
    // The output gives both directories before both files, although the input interleaves them.
    EXPECT_EQ(build({"b", "[a]", "c", "[z]"}, s), "[a]\r\n[z]\r\nb\r\nc\r\n");
}

} // namespace

// The lister writes what writeListing hands over: the pieces must make the built listing byte
// for byte, each but the last reaching the piece size, in either mode.
TEST(WriteListing, PiecesMakeTheListing)
{
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        // Every fifth name is a bracketed directory, so both kinds of line are written.
        names.push_back(i % 5 == 0 ? "[dir" + std::to_string(i) + "]"
                                   : "file" + std::to_string(i) + ".txt");
    }
    std::vector<std::string_view> entries(names.begin(), names.end());
    // Source holds a reference to entries, which lives longer than Source in this test.
    struct Source final : lexfold::listing::EntrySource {
        explicit Source(const std::vector<std::string_view> &e) : entries(e) {}
        std::size_t count() const override { return entries.size(); }
        std::string_view entry(std::size_t i) const override { return entries[i]; }
        const std::vector<std::string_view> &entries;
    } source(entries);
    for (const bool isAdvanced : {false, true}) {
        ListingSettings s = isAdvanced ? advanced() : basic();
        s.dontListDirs = false;
        // A piece size of 1 makes one piece per call or more, 17 splits lines, and 1 << 20 is
        // larger than the whole listing, so that size gives a single piece.
        for (const std::size_t piece : {std::size_t{1}, std::size_t{17}, std::size_t{1} << 20}) {
            SCOPED_TRACE(piece);
            std::vector<std::string> pieces;
            lexfold::listing::writeListing(
                source, s, {}, [&pieces](std::string_view p) { pieces.emplace_back(p); }, piece);
            std::string joined;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                if (i + 1 < pieces.size()) {
                    // Only the last piece may be shorter than the piece size.
                    EXPECT_GE(pieces[i].size(), piece);
                }
                joined += pieces[i];
            }
            EXPECT_EQ(joined, build(entries, s));
            // More than one piece comes out exactly when the piece size is below the listing's
            // length.
            EXPECT_EQ(pieces.size() > 1, piece < joined.size());
        }
    }
}
