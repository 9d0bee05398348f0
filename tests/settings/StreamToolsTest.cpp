// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/StreamTools.h"
#include "listing/ListingValues.h"
#include "settings/SettingsRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace lexfold::settings;
using lexfold::listing::ListingSettings;
using lexfold::listing::ListingValue;

namespace {

// Builds a byte string from values 0 to 255; 0xFE becomes the char with that bit pattern.
std::string bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int c : b) {
        s.push_back(static_cast<char>(c));
    }
    return s;
}

// Keeps what was applied, in order.
class Recorder final : public SettingsSink {
  public:
    // Keeps each value with its id, writing switches as "true" or "false" and numbers in decimal,
    // so a test can count or compare what arrived.
    void text(const ListingValue &value, const std::string &v) override
    {
        applied.emplace_back(int(value.id), v);
    }
    void flag(const ListingValue &value, bool v) override
    {
        applied.emplace_back(int(value.id), v ? "true" : "false");
    }
    void number(const ListingValue &value, unsigned v) override
    {
        applied.emplace_back(int(value.id), std::to_string(v));
    }
    std::vector<std::pair<int, std::string>> applied;
};

// Encodes through StreamWriteInteger itself, so the expected layouts below come from the writer
// under test.
std::string le(std::int32_t v)
{
    MemoryStream s;
    StreamWriteInteger(s, v);
    return s.bytes();
}

// Builds a string as the record stores it: its byte count as a signed four-byte integer, then its
// bytes; str("[") is 01 00 00 00 then '['.
std::string str(const std::string &v)
{
    return le(static_cast<std::int32_t>(v.size())) + v;
}

TEST(StreamTools, IntegerIsLittleEndianSigned)
{
    EXPECT_EQ(le(1), bytes({1, 0, 0, 0}));
    EXPECT_EQ(le(-2), bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(le(0x01020304), bytes({4, 3, 2, 1}));
    // These eight bytes read back as two integers: -2, then 0x7FFFFFFF, the largest positive
    // value.
    MemoryStream s(bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(StreamReadInteger(s), -2);
    EXPECT_EQ(StreamReadInteger(s), 2147483647);
}

TEST(StreamTools, BooleanOnlyFFIsTrue)
{
    // Every byte other than 0xFF, including 0x01 and 0xFE, reads as false.
    MemoryStream s(bytes({0xFF, 0x00, 0x01, 0x7F, 0xFE}));
    EXPECT_TRUE(StreamReadBoolean(s));
    EXPECT_FALSE(StreamReadBoolean(s));
    EXPECT_FALSE(StreamReadBoolean(s));
    EXPECT_FALSE(StreamReadBoolean(s));
    EXPECT_FALSE(StreamReadBoolean(s));
    MemoryStream w;
    StreamWriteBoolean(w, true);
    StreamWriteBoolean(w, false);
    EXPECT_EQ(w.bytes(), bytes({0xFF, 0x00}));
}

TEST(StreamTools, NegativeStringLengthReadsEmptyAndConsumesFourBytes)
{
    // A negative length consumes only its own four bytes, so the following string still reads as
    // "next".
    MemoryStream s(le(-5) + str("next"));
    EXPECT_EQ(StreamReadString(s), "");
    EXPECT_EQ(s.position(), 4u);
    EXPECT_EQ(StreamReadString(s), "next");
}

TEST(StreamTools, ReadsPastTheEndFailWithoutReserving)
{
    // A length of 2147483647 with only three bytes behind it must fail with the read error, not an
    // out-of-memory error.
    MemoryStream s(le(2147483647) + "abc");
    try {
        StreamReadString(s);
        FAIL() << "no error";
    } catch (const StreamError &e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
    MemoryStream three(bytes({1, 2, 3}));
    EXPECT_THROW(StreamReadInteger(three), StreamError);
    MemoryStream empty;
    EXPECT_THROW(StreamReadBoolean(empty), StreamError);
}

// Holds version 1, then the seven texts in file order, then five switch bytes; the two templates
// are 39 and 41 bytes, so the total is 4 + 5 + 5 + 4 + 6 + 7 + 43 + 45 + 5 = 124.
const std::string kStartupRecord = le(1) + str("[") + str("]") + str("") + str("\r\n") +
                                   str("*.*") + str("<br /><a href=\"<#>/index.htm\"><#></a>\r\n") +
                                   str("<br />Download: <a href=\"<#.#>\"><#></a>\r\n") +
                                   bytes({0x00, 0xFF, 0x00, 0xFF, 0x00});

TEST(Record, StartupValuesGiveThe124Bytes)
{
    const std::string written = writeRecord(ListingSettings::startup()).bytes();
    EXPECT_EQ(written.size(), 124u);
    EXPECT_EQ(written, kStartupRecord);
}

TEST(Record, RoundTripKeepsEveryByte)
{
    // Starts from a default ListingSettings and adds a zero byte inside dirPostfix, 0xFF bytes,
    // and a 70000-byte template, all of which must round-trip unchanged.
    ListingSettings s;
    s.dirPrefix = "\t<li>\r\n";
    s.dirPostfix = std::string("a\0b", 3);
    s.filePrefix = "\xff\xfe";
    s.filePostfix = "\r\n\r\n";
    s.filterText = "*.txt;*.DOC;";
    s.dirTemplate = "<#>\t<#.#>";
    s.fileTemplate = std::string(70000, 'x');
    s.hideExtension = true;
    s.useFilter = true;
    s.advanced = true;
    MemoryStream stream = writeRecord(s);
    MemoryStream in(stream.bytes());
    ListingSettings back;
    ListingSettingsSink sink(back);
    // readRecord returns the version it read, which is 1 here.
    EXPECT_EQ(readRecord(in, sink), 1);
    EXPECT_EQ(back, s);
}

// The file's layout is fixed whatever the order of the table's rows: each text, written as its
// own name, must stand at its place in the file, and each switch likewise.
TEST(Record, FieldsStandInTheFilesOrder)
{
    ListingSettings s;
    for (const ListingValue &value : lexfold::listing::kListingValues) {
        if (value.text != nullptr && value.stored == lexfold::listing::Stored::Record) {
            s.*value.text = value.name;
        }
    }
    s.useFilter = true;
    // The third switch byte is useFilter, the only switch set here; the other four are false in a
    // default ListingSettings.
    const std::string expected = le(1) + str("Dir prefix") + str("Dir postfix") +
                                 str("File prefix") + str("File postfix") + str("Filter text") +
                                 str("Directory template") + str("File template") +
                                 bytes({0x00, 0x00, 0xFF, 0x00, 0x00});
    EXPECT_EQ(writeRecord(s).bytes(), expected);
}

TEST(Record, VersionZeroOrNegativeReadsNothingMore)
{
    // A version of zero or less is returned as it is and ends the read: nothing reaches the sink,
    // and "garbage" is not read as fields.
    for (std::int32_t v : {0, -1}) {
        MemoryStream s(le(v) + "garbage");
        Recorder r;
        EXPECT_EQ(readRecord(s, r), v);
        EXPECT_TRUE(r.applied.empty());
    }
}

TEST(Record, AnyPositiveVersionUsesTheSameLayoutAndIgnoresTrailingBytes)
{
    std::string record = kStartupRecord;
    // Overwrites the version with 7; the rest of the start-up record must still read as start-up
    // values.
    record.replace(0, 4, le(7));
    MemoryStream s(record + "trailing");
    ListingSettings back;
    ListingSettingsSink sink(back);
    EXPECT_EQ(readRecord(s, sink), 7);
    EXPECT_EQ(back, ListingSettings::startup());
}

// A record cut at every length: the read fails, and exactly the fields wholly before the cut
// have reached the sink.
TEST(Record, CutAtEveryLengthAppliesTheFieldsBefore)
{
    // Field ends in the start-up record are 9, 14, 18, 24, 31, 74 and 119 for the texts, then 120
    // to 124 for the switches; the version is not a field passed to the sink.
    std::vector<std::size_t> fieldEnds;
    std::size_t pos = 4;
    for (const char *t : {"[", "]", "", "\r\n", "*.*"}) {
        pos += 4 + std::string(t).size();
        fieldEnds.push_back(pos);
    }
    pos += 4 + 39;
    fieldEnds.push_back(pos);
    pos += 4 + 41;
    fieldEnds.push_back(pos);
    for (int i = 0; i < 5; ++i) {
        fieldEnds.push_back(++pos);
    }
    ASSERT_EQ(pos, 124u);
    for (std::size_t cut = 0; cut < kStartupRecord.size(); ++cut) {
        MemoryStream s(kStartupRecord.substr(0, cut));
        Recorder r;
        try {
            readRecord(s, r);
            FAIL() << "cut at " << cut << " read without error";
        } catch (const StreamError &e) {
            EXPECT_STREQ(e.what(), "Stream read error");
        }
        std::size_t whole = 0;
        // Counts the fields that end at or before the cut; a cut at 9 leaves dirPrefix whole, so
        // exactly one value has been applied.
        while (whole < fieldEnds.size() && fieldEnds[whole] <= cut) {
            ++whole;
        }
        EXPECT_EQ(r.applied.size(), whole) << "cut at " << cut;
    }
}

TEST(Record, UntilZeroByte)
{
    // Keeps only the bytes before the first zero byte, or the whole string when there is none.
    EXPECT_EQ(untilZeroByte(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(untilZeroByte("abc"), "abc");
}

} // namespace
