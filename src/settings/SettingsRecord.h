// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/StreamTools.h"

#include <string>
#include <string_view>

namespace lexfold::listing {
struct ListingSettings;
struct ListingValue;
} // namespace lexfold::listing

namespace lexfold::settings {

inline constexpr std::int32_t kRecordVersion = 1;

// Receives each value the moment it has been read, so that a reader that fails part-way leaves
// the values before the failure applied.
class SettingsSink {
  public:
    virtual ~SettingsSink() = default;
    virtual void text(const listing::ListingValue &value, const std::string &text) = 0;
    virtual void flag(const listing::ListingValue &value, bool on) = 0;
    virtual void number(const listing::ListingValue &value, unsigned number) = 0;
};

// Fills a ListingSettings value by value. With Texts::EndAtZeroByte each text ends at its first
// zero byte, as it does on its way into the window's text controls, so a lister and the window
// given the same file list the same.
class ListingSettingsSink final : public SettingsSink {
  public:
    enum class Texts { Whole, EndAtZeroByte };
    explicit ListingSettingsSink(listing::ListingSettings &target, Texts texts = Texts::Whole)
        : target_(target), texts_(texts)
    {
    }
    void text(const listing::ListingValue &value, const std::string &text) override;
    void flag(const listing::ListingValue &value, bool on) override;
    void number(const listing::ListingValue &value, unsigned number) override;

  private:
    listing::ListingSettings &target_;
    Texts texts_;
};

// Fields 1 to 13: the version, the record's texts as Strings, then its switches as Booleans, each
// in the order of the table of values. Then, only while a value kept in the block differs from
// its start-up value, the block:
//
//   "LXFB", then one entry per such value: a byte n (1 to 255), the value's tag (n bytes), a
//   32-bit little-endian length and that many bytes: a text's bytes, a switch's one byte (0xFF
//   on, 0x00 off), a number's 32-bit little-endian value, a choice's name.
//
// A reader that stops after field 13 sees the file it always saw; a reader of the block skips
// the entries whose tags it does not know, so later values can be added as entries.
MemoryStream writeRecord(const listing::ListingSettings &settings);

// Reads the version and, when it is above 0, the record's values, handing each to `sink`, then
// the block's values, each value the block does not hold at its start-up value. Returns the
// version. Throws StreamError(kReadError) where the stream ends inside a field, and where the
// block is damaged (cut short, a length past the end, an entry of the wrong size for its
// value); then none of the block's values reaches the sink.
std::int32_t readRecord(MemoryStream &stream, SettingsSink &sink);

// The bytes that open the block.
inline constexpr std::string_view kBlockMagic = "LXFB";

// Texts that travel through a text control end at a zero byte.
std::string untilZeroByte(const std::string &value);

} // namespace lexfold::settings
