// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace lexfold::listing {

// The orders of each pass, as the Order value holds them.
enum class SortOrder : unsigned { Name, Natural, Size, Date, Extension };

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
    // The values kept in the settings block. Their defaults are their start-up values, which
    // list a single directory as the record's values alone always did.
    unsigned depth = 1; // levels listed; 0 for the whole tree
    std::string exclude;
    bool hidden = true;
    bool followLinks = false;
    bool oneFileSystem = false;
    unsigned order = 0; // a SortOrder
    bool reverse = false;
    std::string header;
    std::string footer;

    // The values the window holds right after start-up.
    static ListingSettings startup();

    // The mask the entries are read through: the filter text while Use filter is on, else
    // every name. Active plays no part.
    std::string mask() const { return effectiveMask(useFilter, filterText); }
    static std::string effectiveMask(bool useFilter, const std::string &filterText);

    SortOrder sortOrder() const { return static_cast<SortOrder>(order); }

    bool operator==(const ListingSettings &) const = default;
};

inline constexpr const char *kAllFilesMask = "*.*";

} // namespace lexfold::listing
