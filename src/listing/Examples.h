// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/ListingSettings.h"

#include <span>
#include <string_view>

namespace lexfold::listing {

// Ready-made settings for the listings asked for most. Each is a whole set of the twelve values,
// applied as a settings file would be.
struct Example {
    std::string_view name;  // for the command line: lower case, no spaces
    std::string_view title; // for the menu
    ListingSettings settings;
};

std::span<const Example> examples();
const Example *findExample(std::string_view name);

} // namespace lexfold::listing
