// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace lexfold::cli {

struct ListerOptions;

// Adds the lister's options to `app`, the listing values' from the table of values. The returned
// function, called once `app` has parsed a command line, puts the changes of values into
// `options` in the order they were given.
std::function<void()> addOptions(CLI::App &app, ListerOptions &options);

// The arguments as `app` is to parse them. "--name=" with nothing after the "=" gives an option
// that takes an argument the empty text, where the parser would take the next argument instead.
std::vector<std::string> argumentsOf(const CLI::App &app, int argc, const char *const *argv);

} // namespace lexfold::cli
