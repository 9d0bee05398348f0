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
    std::array<char, 5> buf{};
    std::snprintf(buf.data(), buf.size(), "\\x%02X", byte);
    out += buf.data();
}

} // namespace

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = listing::decodeUtf8(text, at);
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
            if (c < 0x20 || c == 0x7F) {
                appendHex(out, static_cast<unsigned char>(c));
            } else {
                out.append(text.substr(start, at - start));
            }
        }
    }
    return out + "\"";
}

std::string settingsText(const listing::ListingSettings &settings)
{
    std::string out;
    for (const listing::ListingValue &value : listing::kListingValues) {
        if (value.kind == listing::ValueKind::Text) {
            out += value.name;
            out += ": ";
            out += quoted(settings.*value.text);
            out += '\n';
        }
    }
    for (const listing::ListingValue &value : listing::kListingValues) {
        if (value.kind == listing::ValueKind::Switch) {
            out += value.name;
            out += settings.*value.on ? ": on\n" : ": off\n";
        }
    }
    return out;
}

} // namespace lexfold::cli
