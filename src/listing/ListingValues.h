// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one table of the listing values. Each row says everything the program knows of a value
// apart from the control that shows it in the window: the name it is printed under, its kind,
// its start-up value, where ListingSettings keeps it, the lister's options that set it and the
// window's holder. The settings record, the window's binding, the lister's options and
// --show-settings all walk this table, so a new value is a new row (and, in the window, its
// control).

#include "listing/ListingSettings.h"

#include <array>
#include <optional>
#include <string_view>

namespace lexfold::listing {

// The values in settings-record order: the texts, then the switches.
enum class ValueId : unsigned char {
    DirPrefix,
    DirPostfix,
    FilePrefix,
    FilePostfix,
    FilterText,
    DirTemplate,
    FileTemplate,
    HideExtension,
    DontListDirs,
    UseFilter,
    Active,
    Advanced,
};

enum class ValueKind : unsigned char { Text, Switch };

// A lister option that sets the value. A switch's option gives it the state `on`; a text's
// option takes the text as its argument.
struct ValueOption {
    std::string_view name; // "--dir-prefix"; empty where the row has no such option
    std::string_view help;
    bool on = true;
};

struct ListingValue {
    ValueId id;
    ValueKind kind;
    std::string_view name;   // as --show-settings prints it
    std::string_view holder; // the object name of the window's control or command holding it
    std::string ListingSettings::*text;
    bool ListingSettings::*on;
    std::string_view startupText;
    bool startupOn;
    // A change means the directory is read again through a new mask, not just a rebuild.
    bool changesMask;
    std::string_view optionGroup;
    std::string_view argument; // what a text's option takes: "TEXT", "MASK"
    std::array<ValueOption, 2> options;
    // A text's option that also switches this value on.
    std::optional<ValueId> alsoOn;
};

inline constexpr std::string_view kStartupDirTemplate =
    "<br /><a href=\"<#>/index.htm\"><#></a>\r\n";
inline constexpr std::string_view kStartupFileTemplate =
    "<br />Download: <a href=\"<#.#>\"><#></a>\r\n";

// clang-format off
inline constexpr std::array kListingValues = {
    ListingValue{ValueId::DirPrefix, ValueKind::Text, "Dir prefix", "Edit1",
        &ListingSettings::dirPrefix, nullptr, "[", false, false, "Listing values", "TEXT",
        {{{"--dir-prefix", "Text before each directory name (basic mode)"}}}, std::nullopt},
    ListingValue{ValueId::DirPostfix, ValueKind::Text, "Dir postfix", "Edit2",
        &ListingSettings::dirPostfix, nullptr, "]", false, false, "Listing values", "TEXT",
        {{{"--dir-postfix", "Text after each directory name (basic mode)"}}}, std::nullopt},
    ListingValue{ValueId::FilePrefix, ValueKind::Text, "File prefix", "Edit3",
        &ListingSettings::filePrefix, nullptr, "", false, false, "Listing values", "TEXT",
        {{{"--file-prefix", "Text before each file name (basic mode)"}}}, std::nullopt},
    ListingValue{ValueId::FilePostfix, ValueKind::Text, "File postfix", "Edit4",
        &ListingSettings::filePostfix, nullptr, "\r\n", false, false, "Listing values", "TEXT",
        {{{"--file-postfix", "Text after each file name (basic mode)"}}}, std::nullopt},
    ListingValue{ValueId::FilterText, ValueKind::Text, "Filter text", "FilTxt",
        &ListingSettings::filterText, nullptr, kAllFilesMask, false, true, "Filter", "MASK",
        {{{"--filter", "Filter text MASK (patterns split by ';'); filter on"}}},
        ValueId::UseFilter},
    ListingValue{ValueId::DirTemplate, ValueKind::Text, "Directory template", "XMLDirEdit",
        &ListingSettings::dirTemplate, nullptr, kStartupDirTemplate, false, false,
        "Listing values", "TEXT",
        {{{"--dir-template", "The template of each directory (advanced mode)"}}}, std::nullopt},
    ListingValue{ValueId::FileTemplate, ValueKind::Text, "File template", "XMLFileEdit",
        &ListingSettings::fileTemplate, nullptr, kStartupFileTemplate, false, false,
        "Listing values", "TEXT",
        {{{"--file-template", "The template of each file (advanced mode)"}}}, std::nullopt},
    ListingValue{ValueId::HideExtension, ValueKind::Switch, "Hide extension", "CheckBox1",
        nullptr, &ListingSettings::hideExtension, "", false, false, "Switches", "",
        {{{"--hide-extension", "Basic mode: drop file names from their first dot on", true},
          {"--show-extension", "Basic mode: write whole file names", false}}}, std::nullopt},
    ListingValue{ValueId::DontListDirs, ValueKind::Switch, "Don't list dirs", "CheckBox2",
        nullptr, &ListingSettings::dontListDirs, "", true, false, "Switches", "",
        {{{"--dirs", "Basic mode: list directories too", false},
          {"--no-dirs", "Basic mode: leave directories out", true}}}, std::nullopt},
    ListingValue{ValueId::UseFilter, ValueKind::Switch, "Use filter", "UseFilter",
        nullptr, &ListingSettings::useFilter, "", false, true, "Filter", "",
        {{{"--no-filter", "Turn the filter off; its text stays", false}}}, std::nullopt},
    ListingValue{ValueId::Active, ValueKind::Switch, "Active", "ProgActive",
        nullptr, &ListingSettings::active, "", true, false, "", "", {}, std::nullopt},
    ListingValue{ValueId::Advanced, ValueKind::Switch, "Advanced", "ShAdvanced",
        nullptr, &ListingSettings::advanced, "", false, false, "Switches", "",
        {{{"--advanced", "Use the templates", true},
          {"--basic", "Use the prefixes and postfixes", false}}}, std::nullopt},
};
// clang-format on

constexpr const ListingValue &listingValue(ValueId id)
{
    return kListingValues[static_cast<std::size_t>(id)];
}

// The rows are in ValueId order, so a row can be found by its id.
static_assert([] {
    for (std::size_t i = 0; i < kListingValues.size(); ++i) {
        const ListingValue &row = kListingValues[i];
        if (static_cast<std::size_t>(row.id) != i ||
            (row.kind == ValueKind::Text) != (row.text != nullptr) ||
            (row.kind == ValueKind::Switch) != (row.on != nullptr)) {
            return false;
        }
    }
    return true;
}());

} // namespace lexfold::listing
