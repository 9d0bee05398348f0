// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingLines.h"

#include <algorithm>
#include <cstring>

namespace lexfold::listing {

// starts_ begins with 0, so even an empty text has one line. Each LF starts a new line after it:
// "a\nb" gives starts {0, 2}, and a text ending in LF ends with an empty line.
TextLines::TextLines(std::string bytes) : bytes_(std::move(bytes)), starts_(1, 0)
{
    const char *data = bytes_.data();
    const std::size_t size = bytes_.size();
    for (const char *p = data;
         (p = static_cast<const char *>(
              std::memchr(p, '\n', size - static_cast<std::size_t>(p - data)))) != nullptr;) {
        ++p;
        starts_.push_back(static_cast<std::size_t>(p - data));
    }
}

std::string TextLines::lines(std::size_t from, std::size_t to) const
{
    to = std::min(to, starts_.size());
    if (from >= to) {
        return {};
    }
    // The last line runs to the end of the text, since no start follows it.
    const std::size_t end = to < starts_.size() ? starts_[to] : bytes_.size();
    return bytes_.substr(starts_[from], end - starts_[from]);
}

} // namespace lexfold::listing
