// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The block of values after the record: written only for values that differ from their start-up
// values, invisible to a reader of the record alone, extensible, and all or nothing when damaged.

#include "listing/ListingValues.h"
#include "settings/SettingsRecord.h"
#include "settings/StreamTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace lexfold::settings;
using lexfold::listing::ListingSettings;
using lexfold::listing::ListingValue;
using lexfold::listing::SortOrder;
using lexfold::listing::Stored;

namespace {

// Encodes v as four bytes, least significant first, which is how the block stores its lengths and
// numbers; le(3) gives 03 00 00 00.
std::string le(std::uint32_t v)
{
    std::string s;
    for (int shift = 0; shift < 32; shift += 8) {
        s += static_cast<char>((v >> shift) & 0xFFU);
    }
    return s;
}

// Builds one block entry from four parts: one byte for the tag's length, the tag, the payload's
// length as four little-endian bytes, and the payload; entry("depth", le(3)) is 1 + 5 + 4 + 4 = 14
// bytes.
std::string entry(const std::string &tag, const std::string &payload)
{
    return std::string(1, static_cast<char>(tag.size())) + tag +
           le(static_cast<std::uint32_t>(payload.size())) + payload;
}

// What a settings file of the record alone holds for `s`: every block value at its start-up.
std::string recordAlone(ListingSettings s)
{
    // The row's kind is picked by which member pointer is set: text is tried first, then on, and
    // number otherwise.
    const ListingSettings startup = ListingSettings::startup();
    for (const ListingValue &value : lexfold::listing::kListingValues) {
        if (value.stored != Stored::Block) {
            continue;
        }
        if (value.text != nullptr) {
            s.*value.text = startup.*value.text;
        } else if (value.on != nullptr) {
            s.*value.on = startup.*value.on;
        } else {
            s.*value.number = startup.*value.number;
        }
    }
    // With every block value back at its start-up value, writeRecord adds no block, so these bytes
    // are the record by itself and mark where a block would start.
    return writeRecord(s).bytes();
}

// Also changes filePrefix, which is a record value, so a read can tell record values from block
// values; exclude has a zero byte as its 19th of 20 bytes, and the footer's 70000 bytes need more
// than two bytes of length.
ListingSettings everyBlockValueChanged()
{
    ListingSettings s = ListingSettings::startup();
    s.filePrefix = "<li>";
    s.depth = 0;
    s.exclude = std::string(".git;node_modules;\0x", 20);
    s.hidden = false;
    s.followLinks = true;
    s.oneFileSystem = true;
    s.order = static_cast<unsigned>(SortOrder::Extension);
    s.reverse = true;
    s.header = "<html>\r\n<#title>";
    s.footer = std::string(70000, 'f');
    return s;
}

// Returns `into` as the sink leaves it after readRecord; the test below shows that block values
// absent from the file come back at their start-up values, not as `into` held them.
ListingSettings readBack(const std::string &bytes, ListingSettings into)
{
    MemoryStream in(bytes);
    ListingSettingsSink sink(into);
    readRecord(in, sink);
    return into;
}

TEST(SettingsBlock, ValuesAtTheirStartupWriteTheRecordAlone)
{
    // dirPrefix and advanced are record values, so changing them still writes no block.
    ListingSettings s = ListingSettings::startup();
    s.dirPrefix = "<dir>";
    s.advanced = true;
    EXPECT_EQ(writeRecord(s).bytes(), recordAlone(s));
    // The start-up record is 124 bytes, and nothing follows it.
    EXPECT_EQ(writeRecord(ListingSettings::startup()).bytes().size(), 124U);
}

TEST(SettingsBlock, LayoutOfAnEntryOfEachKind)
{
    ListingSettings s = ListingSettings::startup();
    s.depth = 3;
    s.hidden = false;
    s.order = static_cast<unsigned>(SortOrder::Natural);
    s.header = "<h1>";
    // After the magic "LXFB" the entries follow in this order: depth as a four-byte number, hidden
    // as one byte (zero for false), order by its name rather than its index, and header as its raw
    // bytes.
    const std::string expected = recordAlone(s) + "LXFB" + entry("depth", le(3)) +
                                 entry("hidden", std::string(1, '\0')) + entry("order", "natural") +
                                 entry("header", "<h1>");
    EXPECT_EQ(writeRecord(s).bytes(), expected);
}

TEST(SettingsBlock, RoundTripAndTheRecordBeforeItUnchanged)
{
    const ListingSettings s = everyBlockValueChanged();
    const std::string written = writeRecord(s).bytes();
    const std::string record = recordAlone(s);
    // A reader of the record alone sees exactly the file it always saw, then bytes it ignores.
    ASSERT_GT(written.size(), record.size());
    EXPECT_EQ(written.substr(0, record.size()), record);
    EXPECT_EQ(written.substr(record.size(), 4), "LXFB");
    EXPECT_EQ(readBack(written, ListingSettings::startup()), s);
    // Each order index must come back from its written name; only the indices that have a name in
    // kOrderNames are tried.
    for (unsigned order = 0; order < lexfold::listing::kOrderNames.size(); ++order) {
        ListingSettings o = ListingSettings::startup();
        o.order = order;
        EXPECT_EQ(readBack(writeRecord(o).bytes(), ListingSettings::startup()).order, order);
    }
}

TEST(SettingsBlock, FileWithoutTheBlockLoadsTheStartupValues)
{
    const ListingSettings s = everyBlockValueChanged();
    // Reads over `s`, whose block values all differ from start-up, to show that without a block
    // they are reset rather than kept; filePrefix comes back as "<li>" from the record itself.
    const ListingSettings back = readBack(recordAlone(s), s);
    EXPECT_EQ(back.depth, 1U);
    EXPECT_EQ(back.exclude, "");
    EXPECT_TRUE(back.hidden);
    EXPECT_FALSE(back.followLinks);
    EXPECT_FALSE(back.oneFileSystem);
    EXPECT_EQ(back.sortOrder(), SortOrder::Name);
    EXPECT_FALSE(back.reverse);
    EXPECT_EQ(back.footer, "");
    EXPECT_EQ(back.filePrefix, "<li>");
}

struct ReadCase {
    const char *name;
    std::string block;
    std::function<void(ListingSettings &)> expect; // applied to the start-up values
};

class BlockReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(BlockReadTest, ReadsAsExpected)
{
    const ReadCase &c = GetParam();
    const ListingSettings startup = ListingSettings::startup();
    ListingSettings expected = startup;
    c.expect(expected);
    // The block is appended to the start-up record; c.expect names the only changes the block may
    // make.
    EXPECT_EQ(readBack(recordAlone(startup) + c.block, startup), expected);
}

// Unknown tags such as "colour", and the one-letter "x" with an empty payload, are skipped by
// their length. An unknown order name keeps the start-up order while a later sound entry still
// applies. A repeated tag keeps its last value. A magic other than "LXFB" makes the trailing bytes
// no block at all, and texts keep zero, CR, LF and 0xFF bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockReadTest,
    testing::Values(
        ReadCase{"UnknownTagsAreSkipped",
                 "LXFB" + entry("colour", "red") + entry("depth", le(4)) + entry("x", ""),
                 [](ListingSettings &s) { s.depth = 4; }},
        ReadCase{"ChoiceOfALaterVersionKeepsTheStartup",
                 "LXFB" + entry("order", "by-mood") + entry("reverse", "\xFF"),
                 [](ListingSettings &s) { s.reverse = true; }},
        ReadCase{"LaterEntryOfATagWins", "LXFB" + entry("depth", le(2)) + entry("depth", le(5)),
                 [](ListingSettings &s) { s.depth = 5; }},
        ReadCase{"BytesThatAreNoBlockAreIgnored", "LXFA" + entry("depth", le(2)),
                 [](ListingSettings &) {}},
        ReadCase{"MagicAloneIsAnEmptyBlock", "LXFB", [](ListingSettings &) {}},
        ReadCase{"TextsKeepEveryByte", "LXFB" + entry("exclude", std::string("a\0\r\n\xFF", 5)),
                 [](ListingSettings &s) { s.exclude = std::string("a\0\r\n\xFF", 5); }}),
    [](const testing::TestParamInfo<ReadCase> &p) { return std::string(p.param.name); });

// Keeps what reaches the sink.
class Recorder final : public SettingsSink {
  public:
    // Only which values arrive matters here, so each callback keeps just the id.
    void text(const ListingValue &value, const std::string &) override { ids.push_back(value.id); }
    void flag(const ListingValue &value, bool) override { ids.push_back(value.id); }
    void number(const ListingValue &value, unsigned) override { ids.push_back(value.id); }
    std::vector<lexfold::listing::ValueId> ids;
};

// Counts the rows stored in the record, which is how many sink calls a read of a whole record
// makes.
std::size_t recordValues()
{
    std::size_t n = 0;
    for (const ListingValue &value : lexfold::listing::kListingValues) {
        n += value.stored == Stored::Record ? 1 : 0;
    }
    return n;
}

// Each damaged file must throw StreamError carrying kReadError.
void expectDamaged(const std::string &file, const std::string &what)
{
    SCOPED_TRACE(what);
    MemoryStream in(file);
    Recorder r;
    try {
        readRecord(in, r);
        ADD_FAILURE() << "read without error";
    } catch (const StreamError &e) {
        EXPECT_STREQ(e.what(), kReadError);
    }
    // The record's values before the block stay applied; none of the block's is.
    EXPECT_EQ(r.ids.size(), recordValues());
}

TEST(SettingsBlock, DamagedBlockAppliesNoneOfItsValues)
{
    const std::string written = writeRecord(everyBlockValueChanged()).bytes();
    const std::size_t blockStart = recordAlone(everyBlockValueChanged()).size();
    // Every cut inside an entry; a cut between two entries is a shorter, sound block.
    std::vector<std::size_t> entryEnds;
    // Walks the written block entry by entry from just after the magic, decoding each length the
    // way le() encodes it, to collect the offset where each entry ends.
    for (std::size_t at = blockStart + 4; at < written.size();) {
        const auto tagLength = static_cast<unsigned char>(written[at]);
        const std::string lengthBytes = written.substr(at + 1 + tagLength, 4);
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            length |= static_cast<std::uint32_t>(static_cast<unsigned char>(lengthBytes[i]))
                      << (8 * i);
        }
        at += 1 + tagLength + 4 + length;
        entryEnds.push_back(at);
    }
    // Starts one byte past the magic, because a cut at blockStart + 4 is the magic alone, which
    // reads as an empty block.
    for (std::size_t cut = blockStart + 5; cut < written.size(); ++cut) {
        if (std::find(entryEnds.begin(), entryEnds.end(), cut) == entryEnds.end()) {
            expectDamaged(written.substr(0, cut), "cut at " + std::to_string(cut));
        }
    }
    const std::string record = recordAlone(ListingSettings::startup());
    // A tag length of 5, then "depth", then a payload length of 0xFFFFFFFF with no payload behind
    // it.
    expectDamaged(record + "LXFB" + std::string(1, '\5') + "depth" + le(0xFFFFFFFFU),
                  "a length past the end");
    // After one sound entry comes a tag-length byte of zero.
    expectDamaged(record + "LXFB" + entry("depth", le(3)) + std::string(1, '\0'), "an empty tag");
    // A number takes four bytes and a switch exactly one, so these payloads are the wrong size for
    // their tag's kind.
    expectDamaged(record + "LXFB" + entry("depth", "\3"), "a number of one byte");
    expectDamaged(record + "LXFB" + entry("hidden", ""), "a switch of no byte");
    expectDamaged(record + "LXFB" + entry("reverse", "\xFF\xFF"), "a switch of two bytes");
}

} // namespace
