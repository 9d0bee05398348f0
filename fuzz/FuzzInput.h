// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexfold::fuzz {

// Splits fuzzer bytes at `separator` into at most `parts` pieces; the last piece keeps the rest.
inline std::vector<std::string> split(const std::uint8_t *data, std::size_t size, char separator,
                                      std::size_t parts)
{
    std::vector<std::string> out;
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    while (out.size() + 1 < parts) {
        const std::size_t at = rest.find(separator);
        if (at == std::string_view::npos) {
            break;
        }
        out.emplace_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    out.emplace_back(rest);
    return out;
}

} // namespace lexfold::fuzz
