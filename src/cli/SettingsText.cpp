// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/SettingsText.h"

#include "listing/ListingSettings.h"
#include "platform/CaseFold.h"
#include "settings/SettingsRecord.h"

#include <array>
#include <cstdio>

namespace lexfold::cli {

namespace {

const char *nameOf(settings::Field field)
{
    using settings::Field;
    switch (field) {
    case Field::DirPrefix:
        return "Dir prefix";
    case Field::DirPostfix:
        return "Dir postfix";
    case Field::FilePrefix:
        return "File prefix";
    case Field::FilePostfix:
        return "File postfix";
    case Field::FilterText:
        return "Filter text";
    case Field::DirTemplate:
        return "Directory template";
    case Field::FileTemplate:
        return "File template";
    case Field::HideExtension:
        return "Hide extension";
    case Field::DontListDirs:
        return "Don't list dirs";
    case Field::UseFilter:
        return "Use filter";
    case Field::Active:
        return "Active";
    case Field::Advanced:
        return "Advanced";
    }
    return "";
}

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
        const char32_t c = platform::decodeUtf8(text, at);
        if (c >= platform::kStrayByte) {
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
    for (settings::Field f : settings::kTextFields) {
        out += nameOf(f);
        out += ": ";
        out += quoted(settings::textOf(settings, f));
        out += '\n';
    }
    for (settings::Field f : settings::kFlagFields) {
        out += nameOf(f);
        out += settings::flagOf(settings, f) ? ": on\n" : ": off\n";
    }
    return out;
}

} // namespace lexfold::cli
