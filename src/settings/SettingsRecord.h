// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/StreamTools.h"

#include <string>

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

  private:
    listing::ListingSettings &target_;
    Texts texts_;
};

// Fields 1 to 13: the version, the texts as Strings, then the switches as Booleans, each in the
// order of the table of values.
MemoryStream writeRecord(const listing::ListingSettings &settings);

// Reads the version and, when it is above 0, the values, handing each to `sink`. Returns the
// version. Throws StreamError(kReadError) where the stream ends inside a field.
std::int32_t readRecord(MemoryStream &stream, SettingsSink &sink);

// Texts that travel through a text control end at a zero byte.
std::string untilZeroByte(const std::string &value);

} // namespace lexfold::settings
