// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingSettings.h"

#include "listing/ListingValues.h"

namespace lexfold::listing {

ListingSettings ListingSettings::startup()
{
    ListingSettings s;
    for (const ListingValue &row : kListingValues) {
        if (row.kind == ValueKind::Text) {
            s.*row.text = row.startupText;
        } else {
            s.*row.on = row.startupOn;
        }
    }
    return s;
}

std::string ListingSettings::effectiveMask(bool useFilter, const std::string &filterText)
{
    return useFilter ? filterText : std::string(kAllFilesMask);
}

} // namespace lexfold::listing
