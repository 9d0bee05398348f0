// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// lexfold-list: writes the listing of a directory, byte for byte what the window shows for it.
// The values start as the window has them after start-up; --settings FILE replaces them with a
// settings file's, and then every other option changes one value, in the order given, so options
// override the file. Instead of listing it can write the values as a settings file or show them.
//
// The options are declared in CommandLine (the values' own from the table of values), parsed
// here into ListerOptions, and carried out by runLister.

#include "cli/CommandLine.h"
#include "cli/Lister.h"
#include "cli/ListerOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int usage(const std::string &message)
{
    std::fprintf(stderr, "lexfold-list: %s\nTry 'lexfold-list --help' for more information.\n",
                 message.c_str());
    return 2;
}

} // namespace

int main(int argc, char **argv)
try {
    CLI::App app{"Writes the listing of DIRECTORY (default: the current directory) to standard\n"
                 "output, exactly as the Lexfold window shows it. The values start as the window\n"
                 "has them after start-up; --settings replaces them with a file's, and each other\n"
                 "option then changes one value, in the order given. TEXT is taken byte for byte,\n"
                 "whatever it begins with: --file-prefix -x and --file-prefix=-x are alike, and\n"
                 "--file-prefix= gives the empty text.",
                 "lexfold-list"};
    lexfold::cli::ListerOptions options;
    const auto takeChanges = lexfold::cli::addOptions(app, options);

    std::vector<std::string> arguments = lexfold::cli::argumentsOf(app, argc, argv);
    std::vector<const char *> parsed{argv[0]};
    for (const std::string &argument : arguments) {
        parsed.push_back(argument.c_str());
    }
    try {
        app.parse(static_cast<int>(parsed.size()), parsed.data());
    } catch (const CLI::CallForHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        return usage(e.what());
    }
    if (options.example && options.settingsFile) {
        return usage("--settings and --example cannot be given together");
    }
    takeChanges();
    return lexfold::cli::runLister(options);
} catch (const std::exception &e) {
    // Only running out of memory while the options are set up gets here.
    std::fprintf(stderr, "lexfold-list: %s\n", e.what());
    return 1;
}
