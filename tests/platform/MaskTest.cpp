// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Mask.h"

#include <gtest/gtest.h>

#include <string>

using lexfold::platform::Mask;

namespace {

// The name passes if any pattern of the mask accepts it. A pattern string with no semicolon is
// therefore tested as its one pattern. Mask("") still has one pattern, so the loop runs once and
// the result comes from that empty pattern.
bool anyMatch(const Mask &m, std::string_view name)
{
    for (std::size_t p = 0; p < m.patternCount(); ++p) {
        if (m.matches(p, name)) {
            return true;
        }
    }
    return false;
}

// One table row: a pattern string, a name, and whether some pattern of that string should accept
// the name.
struct Case {
    const char *pattern;
    const char *name;
    bool matches;
};

class MaskTable : public ::testing::TestWithParam<Case> {};

TEST_P(MaskTable, Matches)
{
    const Case &c = GetParam();
    // The streamed text names the failing row; otherwise a parameterized failure is reported only
    // by its index.
    EXPECT_EQ(anyMatch(Mask(c.pattern), c.name), c.matches)
        << "pattern '" << c.pattern << "' name '" << c.name << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskTable,
    ::testing::Values(Case{"*.*", "README", true}, Case{"*.*", "a.b", true}, Case{"*.*", ".", true},
                      Case{"*.*", "..", true}, Case{"*", "anything", true},
                      Case{"*.txt", "a.txt", true}, Case{"*.txt", "A.TXT", true},
                      Case{"*.TXT", "a.txt", true}, Case{"*.txt", "a.txt.bak", false},
                      Case{"*.txt", "txt", false}, Case{"a?c", "abc", true},
                      Case{"a?c", "ac", false}, Case{"a?c", "abbc", false},
                      Case{"a?c",
                           "a\xc3\xa9"
                           "c",
                           true},
                      Case{"?", "\xc3\xa9", true}, Case{"??", "\xc3\xa9", false},
                      Case{"\xc3\x89*", "\xc3\xa9t\xc3\xa9", true},
                      Case{"*\xce\xa3", "\xcf\x83", true}, Case{"abc", "abc", true},
                      Case{"abc", "abcd", false}, Case{"a*", "a", true}, Case{"*a", "ba", true},
                      Case{"*a", "ab", false}, Case{"a*a", "a", false}, Case{"a*a", "aa", true},
                      Case{"*a*b*", "xxaxxbxx", true}, Case{"*a*b*", "xxbxxaxx", false},
                      Case{"foo.*", "foo", true}, Case{"foo.*", "foo.c", true},
                      Case{"foo.*", "food", false}, Case{".*", "x", false}, Case{"*.c", "x", false},
                      Case{" *.c", "a.c", false}, Case{"", "a", false}, Case{"?", "\xff", true},
                      Case{"\xff", "\xff", true}, Case{"\xff", "\xfe", false}));

// Splitting keeps empty pieces. "*.txt;;*.doc;" gives four patterns, the second and fourth empty,
// and an empty pattern accepts no name.
TEST(Mask, PatternsAreSplitAtSemicolonsAsWritten)
{
    const Mask m("*.txt;;*.doc;");
    // ASSERT rather than EXPECT, so the checks below never index patterns 1 to 3 of a mask that
    // has fewer.
    ASSERT_EQ(m.patternCount(), 4u);
    EXPECT_TRUE(m.matches(0, "a.txt"));
    EXPECT_FALSE(m.matches(1, "a.txt"));
    EXPECT_TRUE(m.matches(2, "b.DOC"));
    EXPECT_FALSE(m.matches(3, "b.doc"));
    // Even the empty string gives one empty pattern, so a mask never has zero patterns here.
    EXPECT_EQ(Mask("").patternCount(), 1u);
    EXPECT_FALSE(Mask("").matches(0, "x"));
}

// The pattern has eleven stars, one before each of the ten a's and one before the b. A matcher
// that retried every way of splitting 20000 a's among them would not finish in any usable time.
// The test relies on the call returning at all, and on the b still being found.
TEST(Mask, NoBacktrackingBlowUp)
{
    const Mask m("*a*a*a*a*a*a*a*a*a*a*b");
    const std::string name(20000, 'a');
    // No b anywhere means every placement of the stars fails, which is the worst case for
    // retrying.
    EXPECT_FALSE(m.matches(0, name));
    EXPECT_TRUE(m.matches(0, name + "b"));
}

} // namespace

namespace {

// Letter case is Unicode simple case folding, not lowering: final sigma, long s and the micro
// sign fold to the letters they stand for; a dotted capital I folds to nothing but itself.
INSTANTIATE_TEST_SUITE_P(
    SimpleCaseFolding, MaskTable,
    ::testing::Values(Case{"\xCF\x83", "\xCF\x82", true},                   // σ, ς
                      Case{"\xCF\x82", "\xCE\xA3", true},                   // ς, Σ
                      Case{"s", "\xC5\xBF", true},                          // s, ſ
                      Case{"\xCE\xBC", "\xC2\xB5", true},                   // μ, µ
                      Case{"i", "\xC4\xB0", false},                         // i, İ
                      Case{"\xC4\xB0", "\xC4\xB0", true},                   // İ, İ
                      Case{"\xC3\xA4*", "\xC3\x84rger.txt", true},          // ä*, Ärger.txt
                      Case{"*\xE1\xBA\x9E", "stra\xC3\x9F", true},          // *ẞ, straß
                      Case{"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", true})); // Deseret Ѐ, ѐ

} // namespace
