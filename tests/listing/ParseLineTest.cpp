// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ParseLine.h"
#include "listing/ListingValues.h"

#include <gtest/gtest.h>

#include <string>

using lexfold::listing::ParseLine;

namespace {

struct Case {
    const char *what;
    std::string templ;
    std::string name;
    std::string ext;
    std::string expected;
};

const std::string kDir(lexfold::listing::kStartupDirTemplate);
const std::string kFile(lexfold::listing::kStartupFileTemplate);

class ParseLineTable : public ::testing::TestWithParam<Case> {};

TEST_P(ParseLineTable, Fills)
{
    const Case &c = GetParam();
    EXPECT_EQ(ParseLine(c.templ, c.name, c.ext), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLineTable,
    ::testing::Values(
        Case{"start-up directory template", kDir, "docs", "",
             "<br /><a href=\"docs/index.htm\">docs</a>\r\n"},
        Case{"start-up file template", kFile, "readme", "txt",
             "<br />Download: <a href=\"readme.txt\">readme</a>\r\n"},
        Case{"first dot splits", kFile, "archive", "tar.gz",
             "<br />Download: <a href=\"archive.tar.gz\">archive</a>\r\n"},
        Case{"full-name marker stays without extension", "<#.#>|<#>", "dir", "", "<#.#>|dir"},
        Case{"no dot: empty name, extension is the name", "<#>|<#.#>", "", "README", "|.README"},
        Case{"no markers", "plain text\r\n", "x", "y", "plain text\r\n"},
        Case{"empty template", "", "x", "y", ""},
        Case{"marker formed around a replacement", "<<#>#>", "", "", ""},
        Case{"marker formed with the name", "<<#>>", "#", "", "#"},
        Case{"chain of formed markers", "<<<#>#>#>", "", "", ""},
        Case{"name ending a marker that follows", "<#>>", "<#", "", "<#"},
        Case{"full-name marker formed with the full name", "<<#.#>>", "#", "#", "#.#"},
        Case{"name holding the name marker stays literal", "[<#>]", "<#>", "", "[<#>]"},
        Case{"name holding it twice", "<#><#>", "a<#>b", "", "a<#>ba<#>b"},
        Case{"full name holding its marker", "<#.#>", "<#", "#>", "<#.#>"},
        Case{"name holding the full-name marker", "<#>=<#.#>", "<#.#>", "x", "<#.#>.x=<#.#>.x"},
        Case{"markers outside the name still replaced", "<<#>#>|<#>", "<#>", "", "<<#>#>|<#>"},
        Case{"tabs and line breaks kept", "\t<#>\r\n\r\n", "n", "", "\tn\r\n\r\n"}));

// The restart form, step by step, for comparison where it ends.
bool restartForm(std::string text, const std::string &marker, const std::string &with,
                 std::string &out, int steps = 64)
{
    for (int step = 0; step < steps; ++step) {
        const auto p = text.find(marker);
        if (p == std::string::npos) {
            out = text;
            return true;
        }
        text.replace(p, marker.size(), with);
    }
    return false;
}

// Every template of up to six characters and every name of up to four over the characters that
// make markers: wherever the naive restart ends, the linear fill gives the same text.
TEST(ParseLine, SameAsRestartWhereverThatEnds)
{
    const char alphabet[] = "<#>x";
    auto make = [&](int length, long index) {
        std::string s;
        for (int i = 0; i < length; ++i, index /= 4) {
            s.push_back(alphabet[index % 4]);
        }
        return s;
    };
    long compared = 0;
    for (int tl = 0; tl <= 6; ++tl) {
        for (long ti = 0; ti < (1L << (2 * tl)); ++ti) {
            const std::string t = make(tl, ti);
            for (int nl = 0; nl <= 4; ++nl) {
                for (long ni = 0; ni < (1L << (2 * nl)); ++ni) {
                    const std::string n = make(nl, ni);
                    std::string expected;
                    const std::string got = ParseLine(t, n, "");
                    if (restartForm(t, "<#>", n, expected)) {
                        ASSERT_EQ(got, expected) << "template " << t << " name " << n;
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 1000000);
}

// The compiled fill takes its own way only where no marker can form; it must give ParseLine's
// text for every template, name and extension over the characters that make markers.
TEST(CompiledTemplate, SameAsParseLine)
{
    const char alphabet[] = "<#>.x";
    auto make = [&](int length, long index) {
        std::string s;
        for (int i = 0; i < length; ++i, index /= 5) {
            s.push_back(alphabet[index % 5]);
        }
        return s;
    };
    auto all = [&](int maxLength) {
        std::vector<std::string> out;
        for (int l = 0; l <= maxLength; ++l) {
            long n = 1;
            for (int i = 0; i < l; ++i) {
                n *= 5;
            }
            for (long i = 0; i < n; ++i) {
                out.push_back(make(l, i));
            }
        }
        return out;
    };
    std::string out;
    std::string scratch;
    auto compare = [&](const std::vector<std::string> &templates,
                       const std::vector<std::string> &names) {
        for (const std::string &t : templates) {
            const lexfold::listing::CompiledTemplate compiled(t);
            for (const std::string &n : names) {
                for (const std::string &e : names) {
                    out.clear();
                    compiled.append(out, scratch, n, e);
                    ASSERT_EQ(out, ParseLine(t, n, e))
                        << "template " << t << " name " << n << " ext " << e;
                }
            }
        }
    };
    compare(all(5), all(2));
    // Seven characters hold a marker around a marker ("<#<#>#>"), which a name of one character
    // can complete into another.
    std::vector<std::string> longer;
    for (const std::string &t : all(7)) {
        if (t.size() >= 6) {
            longer.push_back(t);
        }
    }
    compare(longer, {"", ".", "#", "x"});
}

TEST(ParseLine, EndsLinearlyOnNamesFullOfMarkers)
{
    const std::string name(3000, '<');
    std::string marky;
    for (int i = 0; i < 1000; ++i) {
        marky += "<#>";
    }
    const std::string templ = marky + "<#.#>";
    const std::string out = ParseLine(templ, marky, marky);
    // 1000 name copies plus the full name; each copy kept literally.
    EXPECT_EQ(out.size(), 1000 * marky.size() + 2 * marky.size() + 1);
    EXPECT_EQ(ParseLine("<#>", name, ""), name);
}

// Inputs the fuzzer found. A name that holds a marker and also forms markers with the copies
// beside it used to grow the fill without end; a marker-free name may grow it a lot, but the
// restart form ends there and must be matched.
TEST(ParseLine, FuzzerFindings)
{
    const std::string neighbours = ParseLine("<<#><#\t", "#><#.#><[<#.#><<#>", "4");
    // Each marker replaced once, the insertions never searched again, in both steps.
    const std::string full = "#><#.#><[<#.#><<#>.4";
    EXPECT_EQ(neighbours, "<#>" + full + "<[" + full + "<<#><#\t");
    const std::string t = "<|<|<<<<<<#>#><<<<<#>#><<#>\t";
    std::string expected;
    ASSERT_TRUE(restartForm(t, "<#>", "#><<", expected, 1000));
    EXPECT_EQ(ParseLine(t, "#><<", ""), expected);
    EXPECT_EQ(expected.size(), 251u);

    // A marker-free name that forms markers with its own copies without end: the fill stops
    // growing at its budget and still holds the whole template's tail.
    const std::string endless = ParseLine("<|<|<<<<<<|<||<<#>#><<<<#>#>#>\t", "#>#><<", "");
    EXPECT_GT(endless.size(), lexfold::listing::kMinFillBudget - 16);
    EXPECT_LE(endless.size(), lexfold::listing::kMinFillBudget);
    EXPECT_EQ(endless.back(), '\t');
}

TEST(ParseLine, LeavesTemplateUntouched)
{
    const std::string templ = "a<#>b";
    const std::string copy = templ;
    ParseLine(templ, "x", "y");
    EXPECT_EQ(templ, copy);
}

} // namespace

namespace {

// A fill in which no replacement forms a marker is never cut, however large: a thousand
// markers and the longest name Linux allows.
TEST(ParseLineBudget, PlainFillIsNeverCut)
{
    std::string templ;
    std::string expected;
    const std::string name(255, 'n');
    for (int i = 0; i < 1000; ++i) {
        templ += "<#>|";
        expected += name + "|";
    }
    ASSERT_GT(expected.size(), lexfold::listing::kMinFillBudget);
    EXPECT_EQ(lexfold::listing::ParseLine(templ, name, ""), expected);
    // An empty name and a long extension: every full-name marker becomes "." and the extension.
    std::string fullTempl;
    std::string full;
    for (int i = 0; i < 1000; ++i) {
        fullTempl += "<#.#>|";
        full += "." + name + "|";
    }
    EXPECT_EQ(lexfold::listing::ParseLine(fullTempl, "", name), full);
}

} // namespace
