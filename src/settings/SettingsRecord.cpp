// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsRecord.h"

#include "listing/ListingSettings.h"

#include <stdexcept>

namespace lexfold::settings {

namespace {

// Works for const and non-const settings alike.
template <class S> auto textMember(S &s, Field f) -> decltype(&s.dirPrefix)
{
    switch (f) {
    case Field::DirPrefix:
        return &s.dirPrefix;
    case Field::DirPostfix:
        return &s.dirPostfix;
    case Field::FilePrefix:
        return &s.filePrefix;
    case Field::FilePostfix:
        return &s.filePostfix;
    case Field::FilterText:
        return &s.filterText;
    case Field::DirTemplate:
        return &s.dirTemplate;
    case Field::FileTemplate:
        return &s.fileTemplate;
    default:
        throw std::invalid_argument("not a text field");
    }
}

template <class S> auto flagMember(S &s, Field f) -> decltype(&s.hideExtension)
{
    switch (f) {
    case Field::HideExtension:
        return &s.hideExtension;
    case Field::DontListDirs:
        return &s.dontListDirs;
    case Field::UseFilter:
        return &s.useFilter;
    case Field::Active:
        return &s.active;
    case Field::Advanced:
        return &s.advanced;
    default:
        throw std::invalid_argument("not a switch field");
    }
}

} // namespace

std::string &textOf(listing::ListingSettings &settings, Field field)
{
    return *textMember(settings, field);
}

const std::string &textOf(const listing::ListingSettings &settings, Field field)
{
    return *textMember(settings, field);
}

bool &flagOf(listing::ListingSettings &settings, Field field)
{
    return *flagMember(settings, field);
}

bool flagOf(const listing::ListingSettings &settings, Field field)
{
    return *flagMember(settings, field);
}

void ListingSettingsSink::text(Field field, const std::string &value)
{
    textOf(target_, field) = value;
}

void ListingSettingsSink::flag(Field field, bool value)
{
    flagOf(target_, field) = value;
}

MemoryStream writeRecord(const listing::ListingSettings &settings)
{
    MemoryStream stream;
    StreamWriteInteger(stream, kRecordVersion);
    for (Field f : kTextFields) {
        StreamWriteString(stream, textOf(settings, f));
    }
    for (Field f : kFlagFields) {
        StreamWriteBoolean(stream, flagOf(settings, f));
    }
    return stream;
}

std::int32_t readRecord(MemoryStream &stream, SettingsSink &sink)
{
    const std::int32_t version = StreamReadInteger(stream);
    if (version <= 0) {
        return version;
    }
    for (Field f : kTextFields) {
        sink.text(f, StreamReadString(stream));
    }
    for (Field f : kFlagFields) {
        sink.flag(f, StreamReadBoolean(stream));
    }
    return version;
}

std::string untilZeroByte(const std::string &value)
{
    return value.substr(0, value.find('\0'));
}

} // namespace lexfold::settings
