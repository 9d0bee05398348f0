// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the output area shows a line's bytes: read as UTF-8, a byte that is not UTF-8 as U+FFFD, a
// control character other than tab as its control picture, counted in UTF-16 units as a text
// layout takes them.

#include "listing/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace lexfold::listing::shown {

// One shown character: the bytes it takes and the UTF-16 units it shows as.
struct Step {
    std::size_t bytes;
    int units;
    char32_t shown;
};

inline Step stepAt(std::string_view s, std::size_t i)
{
    std::size_t next = i;
    char32_t cp = decodeUtf8(s, next);
    if (cp >= kStrayByte) {
        return {1, 1, 0xFFFD};
    }
    if (cp < 0x20 && cp != '\t') {
        cp += 0x2400; // control pictures
    } else if (cp == 0x7F) {
        cp = 0x2421;
    }
    return {next - i, cp >= 0x10000 ? 2 : 1, cp};
}

// A line without its break (LF or CR LF).
inline std::string_view content(std::string_view line)
{
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    return line;
}

// The UTF-16 units that the first `end` bytes of a line's content show as.
inline int unitsIn(std::string_view text, std::size_t end)
{
    end = std::min(end, text.size());
    const std::string_view head = text.substr(0, end);
    if (std::all_of(head.begin(), head.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return static_cast<int>(end); // ASCII shows one unit a byte
    }
    int units = 0;
    for (std::size_t i = 0; i < end;) {
        const Step s = stepAt(text, i);
        units += s.units;
        i += s.bytes;
    }
    return units;
}

// The characters a line takes: its shown units and one for its break.
inline std::size_t charactersOf(std::string_view line)
{
    const std::string_view text = content(line);
    return static_cast<std::size_t>(unitsIn(text, text.size())) + (line.ends_with('\n') ? 1 : 0);
}

} // namespace lexfold::listing::shown
