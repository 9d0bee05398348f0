// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using lexfold::listing::ListingText;

namespace {

// One expected line: the byte offsets where its text begins and ends, leaving out the line break,
// and the UTF-16 text it shows.
struct Line {
    std::size_t start;
    std::size_t end;
    std::u16string shown;
};

struct TextCase {
    const char *name;
    std::string bytes;
    std::vector<Line> lines;
};

class ListingTextLines : public testing::TestWithParam<TextCase> {};

// Each line's range and shown text are checked, and so is the point where the next line begins.
// Every byte offset from a line's start up to that point maps back to that line, the break's bytes
// included.
TEST_P(ListingTextLines, LinesAndWhatTheyShow)
{
    const TextCase &c = GetParam();
    ListingText text;
    text.assign(c.bytes);
    ASSERT_EQ(text.lineCount(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.lineStart(i), c.lines[i].start);
        EXPECT_EQ(text.lineEnd(i), c.lines[i].end);
        EXPECT_EQ(text.shownText(i), c.lines[i].shown);
        // The last line has no following line, so its next start is the total byte count.
        EXPECT_EQ(text.nextLineStart(i),
                  i + 1 < c.lines.size() ? c.lines[i + 1].start : c.bytes.size());
        for (std::size_t at = c.lines[i].start; at < text.nextLineStart(i); ++at) {
            EXPECT_EQ(text.lineOf(at), i) << "offset " << at;
        }
    }
    // The offset one past the last byte still belongs to the last line. For the empty text, offset
    // 0 is the single empty line.
    EXPECT_EQ(text.lineOf(c.bytes.size()), c.lines.size() - 1);
}

// An empty text still has one empty line, and a trailing break adds an empty last line. Each byte
// that is not valid UTF-8 shows as one U+FFFD, so "\xe9" and the lone "\xc3" give two. Control
// bytes show as their control pictures, while a tab is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, ListingTextLines,
    testing::Values(
        TextCase{"empty", "", {{0, 0, u""}}},
        TextCase{"crLf", "ab\r\ncd\r\n", {{0, 2, u"ab"}, {4, 6, u"cd"}, {8, 8, u""}}},
        TextCase{"loneLf", "ab\ncd", {{0, 2, u"ab"}, {3, 5, u"cd"}}},
        // A lone CR breaks no line; it shows as its control picture.
        TextCase{"loneCr", "a\rb\r\n", {{0, 3, u"a\u240Db"}, {5, 5, u""}}},
        TextCase{"crCrLf", "a\r\r\n", {{0, 2, u"a\u240D"}, {4, 4, u""}}},
        TextCase{"emptyLines", "\r\n\n\r\n", {{0, 0, u""}, {2, 2, u""}, {3, 3, u""}, {5, 5, u""}}},
        TextCase{"notUtf8", "a\xe9z\xc3\n", {{0, 4, u"a\uFFFDz\uFFFD"}, {5, 5, u""}}},
        TextCase{"utf8AndControls",
                 "\xc3\xa9\t\x01\x7f\xf0\x9f\x98\x80",
                 {{0, 9, u"\u00E9\t\u2401\u2421\U0001F600"}}}),
    [](const testing::TestParamInfo<TextCase> &row) { return std::string(row.param.name); });

// Every character boundary of a line maps to its UTF-16 index and back, and stepping by
// character visits exactly those boundaries, a line break counting as one character.
TEST(ListingText, StepsAndIndexesAgree)
{
    ListingText text;
    text.assign("\xc3\xa9x\xe9\xf0\x9f\x98\x80\r\nb\rc");
    // Character boundaries are 2 bytes for the é, 1 for x, 1 for the invalid byte, 4 for the emoji
    // and 2 for "\r\n". The lone "\r" at 11 does not break "b\rc", so it steps as one character.
    const std::vector<std::size_t> boundaries = {0, 2, 3, 4, 8, 10, 11, 12, 13};
    const std::vector<int> units = {0, 1, 2, 3, 5};
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(text.unitIndex(0, boundaries[i]), units[i]);
        EXPECT_EQ(text.offsetOfUnit(0, units[i]), boundaries[i]);
    }
    std::vector<std::size_t> forward{0};
    for (std::size_t at = 0; at < text.size();) {
        at = text.nextCharacter(at);
        forward.push_back(at);
    }
    EXPECT_EQ(forward, boundaries);
    std::vector<std::size_t> backward{text.size()};
    for (std::size_t at = text.size(); at > 0;) {
        at = text.previousCharacter(at);
        backward.insert(backward.begin(), at);
    }
    EXPECT_EQ(backward, boundaries);
}

struct SelectionCase {
    const char *name;
    std::size_t anchor;
    std::size_t cursor;
    std::string selected;
};

class ListingTextSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(ListingTextSelection, SelectsTheBytes)
{
    const SelectionCase &c = GetParam();
    ListingText text;
    text.assign("one\r\ntwo\xff\r\nthree");
    text.select(c.anchor, c.cursor);
    EXPECT_EQ(text.selectedBytes(), c.selected);
    EXPECT_EQ(text.selectionLength(), c.selected.size());
}

// In the text, offsets 3 and 4 are the first break and offset 8 is the raw 0xFF byte. So 1 to 13
// is "ne\r\ntwo\xff\r\nth", returned as bytes whatever order anchor and cursor take. A cursor of
// 99 ends at the text's end, 16.
INSTANTIATE_TEST_SUITE_P(Table, ListingTextSelection,
                         testing::Values(SelectionCase{"none", 4, 4, ""},
                                         SelectionCase{"acrossLines", 1, 13, "ne\r\ntwo\xff\r\nth"},
                                         SelectionCase{"backwards", 13, 1, "ne\r\ntwo\xff\r\nth"},
                                         SelectionCase{"lineBreakOnly", 3, 5, "\r\n"},
                                         SelectionCase{"pastTheEnd", 11, 99, "three"}),
                         [](const testing::TestParamInfo<SelectionCase> &row) {
                             return std::string(row.param.name);
                         });

TEST(ListingText, NewTextClearsTheSelection)
{
    ListingText text;
    text.assign("abc\r\ndef");
    text.select(1, 7);
    // Moving the cursor with the extend flag keeps the anchor at 1 and widens the selection to
    // offset 8.
    text.moveCursor(8, true);
    EXPECT_EQ(text.selectedBytes(), "bc\r\ndef");
    text.assign("x");
    EXPECT_EQ(text.selectionLength(), 0u);
    EXPECT_EQ(text.cursor(), 0u);
}

} // namespace
