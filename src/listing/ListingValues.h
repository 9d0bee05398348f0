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
#include <span>
#include <string_view>

namespace lexfold::listing {

// The values: first those of the settings record, in its order (the texts, then the switches),
// then those stored in the block after it.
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
    Depth,
    Exclude,
    Hidden,
    FollowLinks,
    OneFileSystem,
    Order,
    Reverse,
    Header,
    Footer,
};

// A Number is a count; a Choice is a number that picks one of the row's choices by index, and is
// given and printed by the choice's name.
enum class ValueKind : unsigned char { Text, Switch, Number, Choice };

// Where a settings file keeps the value: in the record every version reads, or in the tagged
// block after it, written only while the value differs from its start-up value.
enum class Stored : unsigned char { Record, Block };

// A lister option that sets the value. A switch's option gives it the state `on`; a text's,
// a number's and a choice's option take the value as its argument, unless `sets` is given: then
// it is a flag that sets that number.
struct ValueOption {
    std::string_view name; // "--dir-prefix"; empty where the row has no such option
    std::string_view help;
    bool on = true;
    std::optional<unsigned> sets = std::nullopt;
};

struct ListingValue {
    ValueId id;
    ValueKind kind;
    std::string_view name;        // as --show-settings prints it
    std::string_view holder = {}; // the object name of the window's control or command holding it
    std::string ListingSettings::*text = nullptr;
    bool ListingSettings::*on = nullptr;
    unsigned ListingSettings::*number = nullptr;
    std::string_view startupText = {};
    bool startupOn = false;
    unsigned startupNumber = 0;
    // A change means the directory is read again, not just a rebuild.
    bool changesMask = false;
    std::string_view optionGroup = {};
    std::string_view argument = {}; // what the option takes: "TEXT", "MASK", "N", "ORDER"
    std::array<ValueOption, 2> options = {};
    // A text's option that also switches this value on.
    std::optional<ValueId> alsoOn = std::nullopt;
    std::span<const std::string_view> choices = {};
    Stored stored = Stored::Record;
    std::string_view tag = {}; // the value's tag in the block
};

inline constexpr std::string_view kStartupDirTemplate =
    "<br /><a href=\"<#>/index.htm\"><#></a>\r\n";
inline constexpr std::string_view kStartupFileTemplate =
    "<br />Download: <a href=\"<#.#>\"><#></a>\r\n";

// Indexed by SortOrder.
inline constexpr std::array<std::string_view, 5> kOrderNames = {"name", "natural", "size", "date",
                                                                "extension"};

// clang-format off
inline constexpr std::array kListingValues = {
    ListingValue{.id = ValueId::DirPrefix, .kind = ValueKind::Text, .name = "Dir prefix",
        .holder = "Edit1", .text = &ListingSettings::dirPrefix, .startupText = "[",
        .optionGroup = "Listing values", .argument = "TEXT",
        .options = {{{"--dir-prefix", "Text before each directory name (basic mode)"}}}},
    ListingValue{.id = ValueId::DirPostfix, .kind = ValueKind::Text, .name = "Dir postfix",
        .holder = "Edit2", .text = &ListingSettings::dirPostfix, .startupText = "]",
        .optionGroup = "Listing values", .argument = "TEXT",
        .options = {{{"--dir-postfix", "Text after each directory name (basic mode)"}}}},
    ListingValue{.id = ValueId::FilePrefix, .kind = ValueKind::Text, .name = "File prefix",
        .holder = "Edit3", .text = &ListingSettings::filePrefix, .startupText = "",
        .optionGroup = "Listing values", .argument = "TEXT",
        .options = {{{"--file-prefix", "Text before each file name (basic mode)"}}}},
    ListingValue{.id = ValueId::FilePostfix, .kind = ValueKind::Text, .name = "File postfix",
        .holder = "Edit4", .text = &ListingSettings::filePostfix, .startupText = "\r\n",
        .optionGroup = "Listing values", .argument = "TEXT",
        .options = {{{"--file-postfix", "Text after each file name (basic mode)"}}}},
    ListingValue{.id = ValueId::FilterText, .kind = ValueKind::Text, .name = "Filter text",
        .holder = "FilTxt", .text = &ListingSettings::filterText, .startupText = kAllFilesMask,
        .changesMask = true, .optionGroup = "Filter", .argument = "MASK",
        .options = {{{"--filter", "Filter text MASK (patterns split by ';'); filter on"}}},
        .alsoOn = ValueId::UseFilter},
    ListingValue{.id = ValueId::DirTemplate, .kind = ValueKind::Text,
        .name = "Directory template", .holder = "XMLDirEdit",
        .text = &ListingSettings::dirTemplate, .startupText = kStartupDirTemplate,
        .optionGroup = "Listing values", .argument = "TEXT",
        .options = {{{"--dir-template", "The template of each directory (advanced mode)"}}}},
    ListingValue{.id = ValueId::FileTemplate, .kind = ValueKind::Text, .name = "File template",
        .holder = "XMLFileEdit", .text = &ListingSettings::fileTemplate,
        .startupText = kStartupFileTemplate, .optionGroup = "Listing values", .argument = "TEXT",
        .options = {{{"--file-template", "The template of each file (advanced mode)"}}}},
    ListingValue{.id = ValueId::HideExtension, .kind = ValueKind::Switch,
        .name = "Hide extension", .holder = "CheckBox1", .on = &ListingSettings::hideExtension,
        .startupOn = false, .optionGroup = "Switches",
        .options = {{{"--hide-extension", "Basic mode: drop file names from their first dot on", true},
                     {"--show-extension", "Basic mode: write whole file names", false}}}},
    ListingValue{.id = ValueId::DontListDirs, .kind = ValueKind::Switch,
        .name = "Don't list dirs", .holder = "CheckBox2", .on = &ListingSettings::dontListDirs,
        .startupOn = true, .optionGroup = "Switches",
        .options = {{{"--dirs", "Basic mode: list directories too", false},
                     {"--no-dirs", "Basic mode: leave directories out", true}}}},
    ListingValue{.id = ValueId::UseFilter, .kind = ValueKind::Switch, .name = "Use filter",
        .holder = "UseFilter", .on = &ListingSettings::useFilter, .startupOn = false,
        .changesMask = true, .optionGroup = "Filter",
        .options = {{{"--no-filter", "Turn the filter off; its text stays", false}}}},
    ListingValue{.id = ValueId::Active, .kind = ValueKind::Switch, .name = "Active",
        .holder = "ProgActive", .on = &ListingSettings::active, .startupOn = true},
    ListingValue{.id = ValueId::Advanced, .kind = ValueKind::Switch, .name = "Advanced",
        .holder = "ShAdvanced", .on = &ListingSettings::advanced, .startupOn = false,
        .optionGroup = "Switches",
        .options = {{{"--advanced", "Use the templates", true},
                     {"--basic", "Use the prefixes and postfixes", false}}}},
    ListingValue{.id = ValueId::Depth, .kind = ValueKind::Number, .name = "Depth",
        .holder = "TreeDepth",
        .number = &ListingSettings::depth, .startupNumber = 1, .changesMask = true,
        .optionGroup = "Tree", .argument = "N",
        .options = {{{"--depth", "List N levels of the tree (1: the directory alone, 0: all)"},
                     {"-r,--recursive", "List the whole tree (--depth 0)", true, 0U}}},
        .stored = Stored::Block, .tag = "depth"},
    ListingValue{.id = ValueId::Exclude, .kind = ValueKind::Text, .name = "Exclude",
        .holder = "ExclTxt",
        .text = &ListingSettings::exclude, .startupText = "", .changesMask = true,
        .optionGroup = "Tree", .argument = "MASK",
        .options = {{{"--exclude", "Leave out entries whose name MASK matches; do not enter such directories"}}},
        .stored = Stored::Block, .tag = "exclude"},
    ListingValue{.id = ValueId::Hidden, .kind = ValueKind::Switch, .name = "Hidden",
        .holder = "ListHidden",
        .on = &ListingSettings::hidden, .startupOn = true, .changesMask = true,
        .optionGroup = "Tree",
        .options = {{{"--hidden", "List and enter names beginning with a dot", true},
                     {"--no-hidden", "Leave out names beginning with a dot", false}}},
        .stored = Stored::Block, .tag = "hidden"},
    ListingValue{.id = ValueId::FollowLinks, .kind = ValueKind::Switch, .name = "Follow links",
        .holder = "FollowLinks",
        .on = &ListingSettings::followLinks, .startupOn = false, .changesMask = true,
        .optionGroup = "Tree",
        .options = {{{"--follow-links", "Enter symbolic links to directories", true},
                     {"--no-follow-links", "List symbolic links without entering them", false}}},
        .stored = Stored::Block, .tag = "follow-links"},
    ListingValue{.id = ValueId::OneFileSystem, .kind = ValueKind::Switch,
        .name = "One file system", .holder = "OneFileSystem",
        .on = &ListingSettings::oneFileSystem, .startupOn = false,
        .changesMask = true, .optionGroup = "Tree",
        .options = {{{"-x,--one-file-system", "Do not enter directories on other file systems", true},
                     {"--all-file-systems", "Enter directories on every file system", false}}},
        .stored = Stored::Block, .tag = "one-file-system"},
    ListingValue{.id = ValueId::Order, .kind = ValueKind::Choice, .name = "Order",
        .number = &ListingSettings::order, .startupNumber = 0, .changesMask = true,
        .optionGroup = "Order", .argument = "ORDER",
        .choices = kOrderNames, .stored = Stored::Block, .tag = "order"},
    ListingValue{.id = ValueId::Reverse, .kind = ValueKind::Switch, .name = "Reverse",
        .on = &ListingSettings::reverse, .startupOn = false, .changesMask = true,
        .optionGroup = "Order",
        .stored = Stored::Block, .tag = "reverse"},
    ListingValue{.id = ValueId::Header, .kind = ValueKind::Text, .name = "Header",
        .text = &ListingSettings::header, .startupText = "", .optionGroup = "Listing values",
        .argument = "TEXT",
        .stored = Stored::Block, .tag = "header"},
    ListingValue{.id = ValueId::Footer, .kind = ValueKind::Text, .name = "Footer",
        .text = &ListingSettings::footer, .startupText = "", .optionGroup = "Listing values",
        .argument = "TEXT",
        .stored = Stored::Block, .tag = "footer"},
};
// clang-format on

constexpr const ListingValue &listingValue(ValueId id)
{
    return kListingValues[static_cast<std::size_t>(id)];
}

// The rows are in ValueId order, so a row can be found by its id, and the record's rows come
// before the block's.
static_assert([] {
    for (std::size_t i = 0; i < kListingValues.size(); ++i) {
        const ListingValue &row = kListingValues[i];
        if (static_cast<std::size_t>(row.id) != i ||
            (row.kind == ValueKind::Text) != (row.text != nullptr) ||
            (row.kind == ValueKind::Switch) != (row.on != nullptr) ||
            (row.kind == ValueKind::Number || row.kind == ValueKind::Choice) !=
                (row.number != nullptr) ||
            (row.kind == ValueKind::Choice) != !row.choices.empty() ||
            (row.stored == Stored::Block) == row.tag.empty() ||
            (i > 0 && row.stored == Stored::Record &&
             kListingValues[i - 1].stored == Stored::Block)) {
            return false;
        }
    }
    return true;
}());

} // namespace lexfold::listing
