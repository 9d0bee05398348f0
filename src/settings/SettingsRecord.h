// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/StreamTools.h"

#include <array>
#include <string>

namespace lexfold::listing {
struct ListingSettings;
}

namespace lexfold::settings {

inline constexpr std::int32_t kRecordVersion = 1;

// The record's fields after the version, in file order.
enum class Field {
    DirPrefix,
    DirPostfix,
    FilePrefix,
    FilePostfix,
    FilterText,
    DirTemplate,
    FileTemplate,
    HideExtension,
    DontListDirs,
    UseFilter,
    Active,
    Advanced,
};

// The fields of each kind in file order: the seven Strings, then the five Booleans.
inline constexpr std::array kTextFields = {
    Field::DirPrefix,  Field::DirPostfix,  Field::FilePrefix,  Field::FilePostfix,
    Field::FilterText, Field::DirTemplate, Field::FileTemplate};
inline constexpr std::array kFlagFields = {Field::HideExtension, Field::DontListDirs,
                                           Field::UseFilter, Field::Active, Field::Advanced};

// The value a field stands for. Throws std::invalid_argument for a field of the other kind.
std::string &textOf(listing::ListingSettings &settings, Field field);
const std::string &textOf(const listing::ListingSettings &settings, Field field);
bool &flagOf(listing::ListingSettings &settings, Field field);
bool flagOf(const listing::ListingSettings &settings, Field field);

// Receives each field the moment it has been read, so that a reader that fails part-way leaves
// the fields before the failure applied.
class SettingsSink {
  public:
    virtual ~SettingsSink() = default;
    virtual void text(Field field, const std::string &value) = 0;
    virtual void flag(Field field, bool value) = 0;
};

// Fills a ListingSettings field by field.
class ListingSettingsSink final : public SettingsSink {
  public:
    explicit ListingSettingsSink(listing::ListingSettings &target) : target_(target) {}
    void text(Field field, const std::string &value) override;
    void flag(Field field, bool value) override;

  private:
    listing::ListingSettings &target_;
};

// Fields 1 to 13: the version, seven Strings, five Booleans.
MemoryStream writeRecord(const listing::ListingSettings &settings);

// Reads the version and, when it is above 0, the twelve fields, handing each to `sink`.
// Returns the version. Throws StreamError(kReadError) where the stream ends inside a field.
std::int32_t readRecord(MemoryStream &stream, SettingsSink &sink);

// Texts that travel through a text control end at a zero byte.
std::string untilZeroByte(const std::string &value);

} // namespace lexfold::settings
