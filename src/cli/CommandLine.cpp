// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandLine.h"

#include "cli/ListerOptions.h"
#include "listing/Examples.h"
#include "listing/ListingValues.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace lexfold::cli {

namespace {

constexpr const char *kGroupFiles = "Settings files";
constexpr const char *kGroupOutput = "Output";

// A file named by an empty argument is a mistake, not a file.
std::string notEmpty(const std::string &file)
{
    // CLI11 takes an empty string as acceptance and any other string as the error message, so `-s
    // ""` fails at parse time.
    return file.empty() ? std::string("FILE is empty") : std::string();
}

void addFileOptions(CLI::App &app, ListerOptions &options)
{
    app.add_option("DIRECTORY", options.directory, "The directory to list")->type_name("");
    app.add_option("-s,--settings", options.settingsFile,
                   "Start from the values saved in the settings file FILE")
        ->type_name("FILE")
        ->group(kGroupFiles)
        ->check(notEmpty);
    // The help text names each example on a line of its own, the names joined by ",\n".
    std::string exampleNames;
    for (const listing::Example &e : listing::examples()) {
        exampleNames += exampleNames.empty() ? "" : ",\n";
        exampleNames += e.name;
    }
    app.add_option("--example", options.example, "Start from ready-made settings:\n" + exampleNames)
        ->type_name("NAME")
        ->group(kGroupFiles)
        ->check([](const std::string &name) {
            // Unknown names fail here at parse time, so later code can dereference findExample's
            // result without a check.
            return listing::findExample(name) != nullptr ? std::string()
                                                         : "no example is called " + name;
        });
    // disable_flag_override makes a value given to the flag, as in "--list-examples=1", a parse
    // error.
    app.add_flag("--list-examples", options.listExamples,
                 "Print each example's name and what it makes, do not list")
        ->group(kGroupFiles)
        ->disable_flag_override();
    app.add_option("--save-settings", options.saveSettings,
                   "Write the values to FILE as a settings file, do not list")
        ->type_name("FILE")
        ->group(kGroupFiles)
        ->check(notEmpty);
    app.add_flag("--show-settings", options.showSettings,
                 "Print the values, one per line, do not list")
        ->group(kGroupFiles)
        ->disable_flag_override();
}

void addOutputOptions(CLI::App &app, ListerOptions &options)
{
    app.add_flag("--lf", options.unixLineEnds, "Write every CR LF of the listing as LF")
        ->group(kGroupOutput)
        ->disable_flag_override();
    app.add_option("-o,--output", options.output, "Write the listing to FILE once it is complete")
        ->type_name("FILE")
        ->group(kGroupOutput)
        ->check(notEmpty);
}

// Accepts only a text made wholly of decimal digits that fits an unsigned: "", "12x", "-1", "+3"
// and a value past the type's maximum all give nullopt.
std::optional<unsigned> numberOf(std::string_view text)
{
    unsigned n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return n;
}

std::string numberCheck(const std::string &text)
{
    return numberOf(text) ? std::string() : text + " is not a number of 0 or more";
}

// Gives the position of an exact, case-sensitive byte match among the choices: with choices {"a",
// "b"}, "b" gives 1 and "B" gives nullopt.
std::optional<unsigned> choiceOf(const listing::ListingValue &value, std::string_view text)
{
    const auto choice = std::find(value.choices.begin(), value.choices.end(), text);
    if (choice == value.choices.end()) {
        return std::nullopt;
    }
    return static_cast<unsigned>(choice - value.choices.begin());
}

std::function<std::string(const std::string &)> choiceCheck(const listing::ListingValue &value)
{
    // The lambda keeps a reference to `value`, so the value must outlive the parser that runs this
    // check.
    return [&value](const std::string &text) {
        if (choiceOf(value, text)) {
            return std::string();
        }
        std::string names;
        for (std::string_view name : value.choices) {
            names += names.empty() ? "" : ", ";
            names += name;
        }
        return text + " is none of " + names;
    };
}

} // namespace

// Registers every named option of every listing value and returns the closure that turns the
// parsed options into ValueChanges.
std::function<void()> addOptions(CLI::App &app, ListerOptions &options)
{
    app.set_version_flag("-V,--version", std::string("lexfold-list ") + LEXFOLD_VERSION,
                         "Show the version and exit");
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.get_formatter()->column_width(24);
    addFileOptions(app, options);

    struct Setter {
        const listing::ListingValue *value;
        const listing::ValueOption *option;
    };
    // Shared ownership lets the returned closure keep the option-to-value map alive after
    // addOptions returns.
    auto setters = std::make_shared<std::map<const CLI::Option *, Setter>>();
    for (const listing::ListingValue &value : listing::kListingValues) {
        for (const listing::ValueOption &option : value.options) {
            // An option with an empty name has no command-line form and is not added.
            if (option.name.empty()) {
                continue;
            }
            const std::string name(option.name);
            const std::string help(option.help);
            // Switches, and options that set a fixed number, become flags. An option of a Number
            // value whose `sets` holds 3 becomes a flag that sets 3.
            const bool takesArgument = value.kind != listing::ValueKind::Switch && !option.sets;
            // TakeAll keeps the text of every occurrence so that each can later be picked out by
            // its index, and allow_extra_args(false) takes exactly one argument per occurrence.
            CLI::Option *added = takesArgument
                                     ? app.add_option(name, help)
                                           ->type_name(std::string(value.argument))
                                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                                           ->allow_extra_args(false)
                                     : app.add_flag(name, help)->disable_flag_override();
            // A number is checked only when it comes as an argument; a flag's number is fixed by
            // `sets`.
            if (value.kind == listing::ValueKind::Number && takesArgument) {
                added->check(numberCheck);
            } else if (value.kind == listing::ValueKind::Choice) {
                added->check(choiceCheck(value));
            }
            added->group(std::string(value.optionGroup));
            (*setters)[added] = {&value, &option};
        }
    }
    addOutputOptions(app, options);

    // The closure holds `app` and `options` by reference, so it must be called after parsing and
    // while both still exist.
    return [&app, &options, setters] {
        std::map<const CLI::Option *, std::size_t> seen;
        // parse_order names an option once for each time it appears, in command-line order, so the
        // changes keep the given order and a later one wins in applyChanges.
        for (const CLI::Option *given : app.parse_order()) {
            const auto setter = setters->find(given);
            if (setter == setters->end()) {
                continue;
            }
            // The nth appearance of an option takes its nth result: "--x a --y --x b" gives x "a"
            // at occurrence 0 and "b" at occurrence 1.
            const std::size_t occurrence = seen[given]++;
            const std::vector<std::string> &texts = given->results();
            ValueChange change{setter->second.value, {}, setter->second.option->on};
            // When an option has fewer results than appearances, as a flag can, the text is empty.
            const std::string givenText = occurrence < texts.size() ? texts[occurrence] : "";
            switch (change.value->kind) {
            case listing::ValueKind::Text:
                change.text = givenText;
                break;
            case listing::ValueKind::Switch:
                break;
            case listing::ValueKind::Number:
                // Dereferencing is sound because numberCheck has already accepted every argument
                // of such an option.
                change.number = setter->second.option->sets ? *setter->second.option->sets
                                                            : *numberOf(givenText);
                break;
            case listing::ValueKind::Choice:
                // choiceCheck has already accepted the text, so the optional holds an index.
                change.number = *choiceOf(*change.value, givenText);
                break;
            }
            options.changes.push_back(std::move(change));
        }
    };
}

std::vector<std::string> argumentsOf(const CLI::App &app, int argc, const char *const *argv)
{
    std::vector<std::string> arguments;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // From "--" on, every argument passes through unchanged, even one shaped like "--name=".
        optionsEnded = optionsEnded || argument == "--";
        // Because of the length limit, "--=" (three bytes) is left alone; at least one character
        // of name must sit between "--" and "=".
        if (!optionsEnded && argument.size() > 3 && argument.starts_with("--") &&
            argument.back() == '=') {
            argument.pop_back();
            const CLI::Option *option = app.get_option_no_throw(argument);
            // Only an option that takes an argument is split; for anything else the '=' is put
            // back below and the parser judges the argument as written.
            if (option != nullptr && option->get_type_size() != 0) {
                arguments.push_back(std::move(argument));
                // "--file-prefix=" becomes "--file-prefix" followed by an empty argument, which
                // the parser takes as the empty text.
                arguments.emplace_back();
                continue;
            }
            argument.push_back('=');
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

} // namespace lexfold::cli
