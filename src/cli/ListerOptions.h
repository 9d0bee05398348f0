// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexfold::listing {
struct ListingSettings;
struct ListingValue;
} // namespace lexfold::listing

namespace lexfold::cli {

// One option that changes a listing value: a text's new text, a switch's new state, or a
// number's or a choice's new number.
struct ValueChange {
    const listing::ListingValue *value;
    std::string text;
    bool on = false;
    unsigned number = 0;
};

// What the command line asks of the lister.
struct ListerOptions {
    std::string directory = ".";
    std::optional<std::string> settingsFile;
    std::optional<std::string> example;
    std::optional<std::string> saveSettings;
    std::optional<std::string> output;
    bool listExamples = false;
    bool showSettings = false;
    bool unixLineEnds = false;
    // In the order given, so that a later option overrides an earlier one.
    std::vector<ValueChange> changes;
};

// Makes the changes one after the other.
void applyChanges(const std::vector<ValueChange> &changes, listing::ListingSettings &settings);

} // namespace lexfold::cli
