// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace lexfold::listing {
struct ListingSettings;
}

namespace lexfold::cli {

// A text as a person reads it: in double quotes, with \r, \n, \t, \\ and \" escaped, and \xHH
// for every other control byte and every byte that is not part of valid UTF-8.
std::string quoted(std::string_view text);

// The values one per line, in the order of a settings file: the name, a colon, then the text
// quoted, the switch as on or off, the number, or the choice's name. Of the values a settings
// file keeps in its block, only those that differ from their start-up values are written, as
// in the file.
std::string settingsText(const listing::ListingSettings &settings);

} // namespace lexfold::cli
