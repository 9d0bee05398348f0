// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingSettings.h"

#include "listing/ListingValues.h"

namespace lexfold::listing {

ListingSettings ListingSettings::startup()
{
    ListingSettings s;
    // Each row names one member through a pointer to member, and its kind decides which pointer
    // and start-up value apply. Number and Choice rows both set an unsigned member. Members no row
    // names keep the struct's defaults.
    for (const ListingValue &row : kListingValues) {
        switch (row.kind) {
        case ValueKind::Text:
            s.*row.text = row.startupText;
            break;
        case ValueKind::Switch:
            s.*row.on = row.startupOn;
            break;
        case ValueKind::Number:
        case ValueKind::Choice:
            s.*row.number = row.startupNumber;
            break;
        }
    }
    return s;
}

std::string ListingSettings::effectiveMask(bool useFilter, const std::string &filterText)
{
    // With the filter on, its text is used as it stands, even when empty.
    return useFilter ? filterText : std::string(kAllFilesMask);
}

} // namespace lexfold::listing
