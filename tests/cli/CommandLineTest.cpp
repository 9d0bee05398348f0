// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandLine.h"
#include "cli/LineEnds.h"
#include "cli/ListerOptions.h"
#include "listing/ListingValues.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lexfold::cli;
using lexfold::listing::ListingSettings;

namespace {

// One table row: the pieces handed to LineEndWriter in order, whether Unix line ends are asked
// for, and the bytes the sink must hold once finish has run.
struct PiecesCase {
    const char *name;
    std::vector<std::string> pieces;
    bool unixLineEnds;
    std::string expected;
};

class LineEndWriterTest : public testing::TestWithParam<PiecesCase> {};

TEST_P(LineEndWriterTest, JoinsPiecesAsOneText)
{
    const PiecesCase &c = GetParam();
    std::string written;
    // The sink keeps every chunk and reports success. The result is compared only after finish,
    // because a CR at the end of a piece can be held back until the next piece shows whether an LF
    // follows it.
    LineEndWriter out(
        [&written](std::string_view bytes) {
            written.append(bytes);
            return true;
        },
        c.unixLineEnds);
    for (const std::string &piece : c.pieces) {
        ASSERT_TRUE(out.write(piece));
    }
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(written, c.expected);
}

// In "crEndsOnePieceLfStartsNext", "a\r" then "\nb" gives "a\nb", so a CRLF split across two
// pieces still becomes one LF. In "loneCrAndLfStay", the CR ending "\ra\n\r" meets another CR, so
// it is written as it is and only the following "\r\n" becomes "\n". With unixLineEnds false,
// every byte passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEndWriterTest,
    testing::Values(PiecesCase{"kept", {"a\r", "\nb\r\n"}, false, "a\r\nb\r\n"},
                    PiecesCase{"crEndsOnePieceLfStartsNext", {"a\r", "\nb"}, true, "a\nb"},
                    PiecesCase{"crEndsPieceNoLfFollows", {"a\r", "b"}, true, "a\rb"},
                    PiecesCase{"crEndsTheListing", {"a\r\n", "b\r"}, true, "a\nb\r"},
                    PiecesCase{"loneCrAndLfStay", {"\ra\n\r", "\r\n"}, true, "\ra\n\r\n"},
                    PiecesCase{"emptyPieces", {"", "a\r", "", "\n"}, true, "a\n"}),
    [](const testing::TestParamInfo<PiecesCase> &row) { return std::string(row.param.name); });

// A failure sticks: the sink is called once, during the first write, and the later write and
// finish return false without calling it again.
TEST(LineEndWriter, StopsAfterAFailedWrite)
{
    int calls = 0;
    LineEndWriter out(
        [&calls](std::string_view) {
            ++calls;
            return false;
        },
        true);
    EXPECT_FALSE(out.write("a\r"));
    EXPECT_FALSE(out.write("\n"));
    EXPECT_FALSE(out.finish());
    EXPECT_EQ(calls, 1);
}

// Parses `args` as the lister does and applies the changes to `settings`.
ListingSettings parsed(std::vector<std::string> args, ListerOptions *into = nullptr,
                       ListingSettings settings = ListingSettings::startup())
{
    CLI::App app;
    ListerOptions options;
    // The callable returned by addOptions is run only after app.parse, and before applyChanges
    // reads options.changes.
    const auto takeChanges = addOptions(app, options);
    // argv[0] is taken as the program's name, so the arguments under test must start at argv[1].
    args.insert(args.begin(), "lexfold-list");
    // argv holds pointers into the strings of args, which must stay unchanged for as long as argv
    // is used.
    std::vector<const char *> argv;
    for (const std::string &a : args) {
        argv.push_back(a.c_str());
    }
    // argumentsOf sees the whole line first, and only what it keeps is parsed again, with the
    // program name put back in front; `kept` backs the pointers in `again` and must outlive it.
    const std::vector<std::string> kept =
        argumentsOf(app, static_cast<int>(argv.size()), argv.data());
    std::vector<const char *> again{argv[0]};
    for (const std::string &a : kept) {
        again.push_back(a.c_str());
    }
    // Parse and validation errors leave parsed as exceptions, which the tests below expect with
    // EXPECT_THROW.
    app.parse(static_cast<int>(again.size()), again.data());
    takeChanges();
    applyChanges(options.changes, settings);
    // Tests pass `into` to check fields, such as directory, that ListingSettings does not hold.
    if (into != nullptr) {
        *into = options;
    }
    return settings;
}

// Every option of every row of the table reaches its value, whatever the row.
TEST(CommandLine, EveryOptionOfTheTableSetsItsValue)
{
    for (const lexfold::listing::ListingValue &value : lexfold::listing::kListingValues) {
        for (const lexfold::listing::ValueOption &option : value.options) {
            if (option.name.empty()) {
                continue;
            }
            // With no comma, rfind gives npos, npos + 1 wraps to 0 and the whole name is kept, so
            // "--dirs" stays "--dirs" while "-r,--recursive" gives "--recursive".
            SCOPED_TRACE(std::string(option.name));
            // "-r,--recursive": the long name.
            const std::string name(option.name.substr(option.name.rfind(',') + 1));
            switch (value.kind) {
            case lexfold::listing::ValueKind::Text: {
                // The tab shows that the text arrives byte for byte; a value with alsoOn must also
                // turn on the switch that alsoOn names.
                const ListingSettings s = parsed({name, "x\ty"});
                EXPECT_EQ(s.*value.text, "x\ty");
                if (value.alsoOn) {
                    EXPECT_TRUE(s.*lexfold::listing::listingValue(*value.alsoOn).on);
                }
                break;
            }
            case lexfold::listing::ValueKind::Switch: {
                // Given after the opposite state, so that the option itself must set it.
                ListingSettings from = ListingSettings::startup();
                // Starting from the opposite state means the option must write the value itself.
                from.*value.on = !option.on;
                const ListingSettings s = parsed({name}, nullptr, from);
                EXPECT_EQ(s.*value.on, option.on);
                break;
            }
            // Starting from 7 shows that the option wrote the number. An option with `sets` takes
            // no argument and must give *sets; any other takes "12" and must refuse "-1".
            case lexfold::listing::ValueKind::Number: {
                ListingSettings from = ListingSettings::startup();
                from.*value.number = 7;
                const ListingSettings s = option.sets ? parsed({name}, nullptr, from)
                                                      : parsed({name, "12"}, nullptr, from);
                EXPECT_EQ(s.*value.number, option.sets ? *option.sets : 12U);
                if (!option.sets) {
                    EXPECT_THROW(parsed({name, "-1"}), CLI::ParseError);
                }
                break;
            }
            case lexfold::listing::ValueKind::Choice:
                // The i-th choice word must give the number i, and a word outside the list must be
                // refused.
                for (unsigned i = 0; i < value.choices.size(); ++i) {
                    const ListingSettings s = parsed({name, std::string(value.choices[i])});
                    EXPECT_EQ(s.*value.number, i);
                }
                EXPECT_THROW(parsed({name, "sideways"}), CLI::ParseError);
                break;
            }
        }
    }
}

struct ArgsCase {
    const char *name;
    std::vector<std::string> args;
    std::string filePostfix;
    std::string directory;
};

class EmptyValueTest : public testing::TestWithParam<ArgsCase> {};

TEST_P(EmptyValueTest, IsTheEmptyText)
{
    const ArgsCase &c = GetParam();
    ListerOptions options;
    const ListingSettings s = parsed(c.args, &options);
    EXPECT_EQ(s.filePostfix, c.filePostfix);
    EXPECT_EQ(options.directory, c.directory);
}

// In "equalsInText" only the first '=' separates, so "==" gives "=". In "afterDashDash" the text
// after "--" is the directory, and the postfix keeps its startup "\r\n". A value that starts with
// '-' is taken as the value, not as an option.
INSTANTIATE_TEST_SUITE_P(
    Table, EmptyValueTest,
    testing::Values(ArgsCase{"before", {"--file-postfix=", "dir"}, "", "dir"},
                    ArgsCase{"after", {"dir", "--file-postfix="}, "", "dir"},
                    ArgsCase{"separate", {"--file-postfix", "", "dir"}, "", "dir"},
                    ArgsCase{"dashText", {"--file-postfix", "-x", "dir"}, "-x", "dir"},
                    ArgsCase{"dashTextWithEquals", {"--file-postfix=-x", "dir"}, "-x", "dir"},
                    ArgsCase{"equalsInText", {"--file-postfix==", "dir"}, "=", "dir"},
                    ArgsCase{
                        "afterDashDash", {"--", "--file-postfix="}, "\r\n", "--file-postfix="}),
    [](const testing::TestParamInfo<ArgsCase> &row) { return std::string(row.param.name); });

TEST(CommandLine, EmptyFileNamesAreRefused)
{
    for (const char *option : {"--output=", "--settings=", "--save-settings="}) {
        SCOPED_TRACE(option);
        // An empty name for any of the three files is refused as a ValidationError rather than
        // used as a name.
        EXPECT_THROW(parsed({option, "dir"}), CLI::ValidationError);
    }
}

TEST(CommandLine, LaterOptionsOverrideEarlierOnes)
{
    // --basic after --advanced turns advanced mode off again. --filter after --no-filter turns
    // filtering back on, with the last text, "*.b".
    const ListingSettings s =
        parsed({"--advanced", "--filter", "*.a", "--basic", "--no-filter", "--filter=*.b"});
    EXPECT_FALSE(s.advanced);
    EXPECT_TRUE(s.useFilter);
    EXPECT_EQ(s.filterText, "*.b");
}

} // namespace
