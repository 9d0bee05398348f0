// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/ListerOptions.h"

#include "listing/ListingValues.h"

namespace lexfold::cli {

void applyChanges(const std::vector<ValueChange> &changes, listing::ListingSettings &settings)
{
    for (const ValueChange &change : changes) {
        const listing::ListingValue &value = *change.value;
        switch (value.kind) {
        case listing::ValueKind::Text:
            // Values are reached through pointers to members of ListingSettings, picked by the
            // value's kind.
            settings.*value.text = change.text;
            // A text can turn on a switch named by alsoOn, as setting the filter text turns the
            // filter on.
            if (value.alsoOn) {
                settings.*listing::listingValue(*value.alsoOn).on = true;
            }
            break;
        case listing::ValueKind::Switch:
            settings.*value.on = change.on;
            break;
        case listing::ValueKind::Number:
        case listing::ValueKind::Choice:
            // Numbers and choices share the number member; a choice stores its index in `choices`.
            settings.*value.number = change.number;
            break;
        }
    }
}

} // namespace lexfold::cli
