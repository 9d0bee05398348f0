// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/SettingsText.h"

#include "listing/ListingValues.h"
#include "listing/Utf8.h"

#include <array>
#include <cstdio>

namespace lexfold::cli {

namespace {

void appendHex(std::string &out, unsigned char byte)
{
    // Five bytes hold the four characters of "\xHH" and snprintf's closing zero.
    std::array<char, 5> buf{};
    std::snprintf(buf.data(), buf.size(), "\\x%02X", byte);
    out += buf.data();
}

std::string valueLine(const listing::ListingSettings &settings, const listing::ListingValue &value)
{
    std::string out(value.name);
    out += ": ";
    switch (value.kind) {
    case listing::ValueKind::Text:
        out += quoted(settings.*value.text);
        break;
    case listing::ValueKind::Switch:
        out += settings.*value.on ? "on" : "off";
        break;
    case listing::ValueKind::Number:
        out += std::to_string(settings.*value.number);
        break;
    case listing::ValueKind::Choice: {
        const unsigned index = settings.*value.number;
        // An index beyond the choices shows the first choice's name.
        out += index < value.choices.size() ? value.choices[index] : value.choices.front();
        break;
    }
    }
    return out + '\n';
}

} // namespace

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    // `at` is moved on by decodeUtf8, so each turn of the loop handles one decoded code point or
    // one stray byte.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = listing::decodeUtf8(text, at);
        // A value at or above kStrayByte is not valid UTF-8, so only the byte at `start` is shown
        // as \xHH, and the loop goes on from where decodeUtf8 left `at`.
        if (c >= listing::kStrayByte) {
            appendHex(out, static_cast<unsigned char>(text[start]));
            continue;
        }
        switch (c) {
        case U'\r':
            out += "\\r";
            break;
        case U'\n':
            out += "\\n";
            break;
        case U'\t':
            out += "\\t";
            break;
        case U'\\':
            out += "\\\\";
            break;
        case U'"':
            out += "\\\"";
            break;
        default:
            // Other control characters and DEL are shown as \xHH: byte 0x1B gives "\x1B".
            if (c < 0x20 || c == 0x7F) {
                appendHex(out, static_cast<unsigned char>(c));
            } else {
                // Any other code point is copied as its original bytes, so valid multi-byte UTF-8
                // reaches the output unchanged.
                out.append(text.substr(start, at - start));
            }
        }
    }
    return out + "\"";
}

std::string settingsText(const listing::ListingSettings &settings)
{
    using listing::Stored;
    using listing::ValueKind;
    const auto line = [&settings](const listing::ListingValue &value) {
        return valueLine(settings, value);
    };
    // The start-up values are built once and serve as the reference for every block value compared
    // below.
    const listing::ListingSettings startup = listing::ListingSettings::startup();
    const auto startupLine = [&startup](const listing::ListingValue &value) {
        return valueLine(startup, value);
    };
    // As a settings file orders and holds them: the record's texts, its switches, then the
    // block's values that differ from their start-up values.
    std::string out;
    // Three passes over the table put record texts first, then record switches, then block values,
    // whatever their order in the table.
    for (const listing::ListingValue &value : listing::kListingValues) {
        if (value.stored == Stored::Record && value.kind == ValueKind::Text) {
            out += line(value);
        }
    }
    for (const listing::ListingValue &value : listing::kListingValues) {
        if (value.stored == Stored::Record && value.kind == ValueKind::Switch) {
            out += line(value);
        }
    }
    for (const listing::ListingValue &value : listing::kListingValues) {
        // The comparison is made on formatted lines, so a block value is written only when its
        // printed form differs from the start-up one.
        if (value.stored == Stored::Block && line(value) != startupLine(value)) {
            out += line(value);
        }
    }
    return out;
}

} // namespace lexfold::cli
