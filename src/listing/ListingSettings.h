// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace lexfold::listing {

// The values that decide what a listing looks like (one row each in ListingValues.h). Texts are
// bytes exactly as they appear in a settings file; line breaks inside them are CR LF.
struct ListingSettings {
    std::string dirPrefix;
    std::string dirPostfix;
    std::string filePrefix;
    std::string filePostfix;
    std::string filterText;
    std::string dirTemplate;
    std::string fileTemplate;
    bool hideExtension = false;
    bool dontListDirs = false;
    bool useFilter = false;
    bool active = false;
    bool advanced = false;

    // The values the window holds right after start-up.
    static ListingSettings startup();

    // The mask the entries are read through: the filter text while Use filter is on, else
    // every name. Active plays no part.
    std::string mask() const { return effectiveMask(useFilter, filterText); }
    static std::string effectiveMask(bool useFilter, const std::string &filterText);

    bool operator==(const ListingSettings &) const = default;
};

inline constexpr const char *kAllFilesMask = "*.*";

} // namespace lexfold::listing
