// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsRecord.h"

#include "listing/ListingValues.h"

namespace lexfold::settings {

using listing::kListingValues;
using listing::ListingValue;
using listing::ValueKind;

void ListingSettingsSink::text(const ListingValue &value, const std::string &text)
{
    target_.*value.text = texts_ == Texts::EndAtZeroByte ? untilZeroByte(text) : text;
}

void ListingSettingsSink::flag(const ListingValue &value, bool on)
{
    target_.*value.on = on;
}

MemoryStream writeRecord(const listing::ListingSettings &settings)
{
    MemoryStream stream;
    StreamWriteInteger(stream, kRecordVersion);
    for (const ListingValue &value : kListingValues) {
        if (value.kind == ValueKind::Text) {
            StreamWriteString(stream, settings.*value.text);
        }
    }
    for (const ListingValue &value : kListingValues) {
        if (value.kind == ValueKind::Switch) {
            StreamWriteBoolean(stream, settings.*value.on);
        }
    }
    return stream;
}

std::int32_t readRecord(MemoryStream &stream, SettingsSink &sink)
{
    const std::int32_t version = StreamReadInteger(stream);
    if (version <= 0) {
        return version;
    }
    for (const ListingValue &value : kListingValues) {
        if (value.kind == ValueKind::Text) {
            sink.text(value, StreamReadString(stream));
        }
    }
    for (const ListingValue &value : kListingValues) {
        if (value.kind == ValueKind::Switch) {
            sink.flag(value, StreamReadBoolean(stream));
        }
    }
    return version;
}

std::string untilZeroByte(const std::string &value)
{
    return value.substr(0, value.find('\0'));
}

} // namespace lexfold::settings
