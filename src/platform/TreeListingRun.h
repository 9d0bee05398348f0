// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/Listing.h"
#include "listing/ListingSettings.h"
#include "platform/TreeWalk.h"

#include <string>
#include <vector>

namespace lexfold::platform {

// How a tree listing went: whether it was finished (not cancelled) and which directories were
// listed but not entered, in the order they were met.
struct TreeListingResult {
    bool finished = true;
    std::vector<TreeError> errors;
};

// The listing of the tree below `root` to the settings' depth, handed to `write` in pieces as it
// is made; at depth 1 it is the single directory's listing, byte for byte. Runs on whatever
// thread calls it. Throws PlatformError when `root` cannot be read.
TreeListingResult writeTreeListing(const std::string &root,
                                   const listing::ListingSettings &settings,
                                   const listing::ListingWriter &write,
                                   const WalkControl &control = {},
                                   std::size_t pieceSize = listing::kListingPieceSize);
// The same text in one string.
std::string buildTreeListing(const std::string &root, const listing::ListingSettings &settings,
                             TreeListingResult *result = nullptr, const WalkControl &control = {});

} // namespace lexfold::platform
