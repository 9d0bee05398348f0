// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Lister.h"

#include "cli/LineEnds.h"
#include "cli/ListerOptions.h"
#include "cli/SettingsText.h"
#include "listing/Examples.h"
#include "listing/Listing.h"
#include "platform/SafeWrite.h"
#include "platform/TreeListingRun.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace lexfold::cli {

namespace {

bool writeOut(std::string_view text)
{
    return platform::writeAll(STDOUT_FILENO, text);
}

int error(const std::string &message)
{
    std::fprintf(stderr, "lexfold-list: %s\n", message.c_str());
    return 1;
}

// The precision arguments bound each printf field to the string_view's length, because a view need
// not end in a zero byte.
void listExamples()
{
    for (const listing::Example &e : listing::examples()) {
        std::printf("%.*s\t%.*s\n", static_cast<int>(e.name.size()), e.name.data(),
                    static_cast<int>(e.title.size()), e.title.data());
    }
}

// Each step overrides the one before: start-up values, then the example, then the settings file's
// fields, then the command-line changes in the order given.
listing::ListingSettings startingValues(const ListerOptions &options)
{
    listing::ListingSettings settings = listing::ListingSettings::startup();
    if (options.example) {
        // findExample cannot be null here, because the --example check rejected unknown names when
        // parsing.
        settings = listing::findExample(*options.example)->settings;
    }
    if (options.settingsFile) {
        settings::MemoryStream stream = settings::readSettingsFile(*options.settingsFile);
        settings::ListingSettingsSink sink(settings,
                                           settings::ListingSettingsSink::Texts::EndAtZeroByte);
        settings::readRecord(stream, sink);
    }
    applyChanges(options.changes, settings);
    return settings;
}

int list(const ListerOptions &options, const listing::ListingSettings &settings)
{
    platform::TreeListingResult result;
    if (options.output) {
        // The whole listing is built in memory first, so the output file is written only once it
        // is complete.
        std::string listing = platform::buildTreeListing(options.directory, settings, &result);
        if (options.unixLineEnds) {
            toUnixLineEnds(listing);
        }
        platform::writeFileSafely(*options.output, listing);
    } else {
        // Standard output takes the listing piece by piece as it is made.
        LineEndWriter out(writeOut, options.unixLineEnds);
        // A failed write is not checked piece by piece. The writer stops writing after the first
        // failure, and finish() reports it.
        result = platform::writeTreeListing(options.directory, settings,
                                            [&out](std::string_view piece) { out.write(piece); });
        if (!out.finish()) {
            return error(std::string("cannot write the listing: ") + std::strerror(errno));
        }
    }
    // The directories that were not entered are named once the listing is out, as find and du
    // do, and make the status 1.
    for (const platform::TreeError &e : result.errors) {
        error(e.message);
    }
    // A directory that was not entered makes the status 1 even though the rest of the listing was
    // written.
    return result.errors.empty() ? 0 : 1;
}

} // namespace

int runLister(const ListerOptions &options)
{
    if (options.listExamples) {
        listExamples();
        return 0;
    }
    // Any exception from reading the settings file or writing a file becomes a message on standard
    // error and status 1.
    try {
        const listing::ListingSettings settings = startingValues(options);
        // Saving and showing the values come before listing, so with either of them no directory
        // is read.
        if (options.saveSettings) {
            platform::writeFileSafely(*options.saveSettings,
                                      settings::writeRecord(settings).bytes());
            return 0;
        }
        if (options.showSettings) {
            if (!writeOut(settingsText(settings))) {
                return error(std::string("cannot write: ") + std::strerror(errno));
            }
            return 0;
        }
        return list(options, settings);
    } catch (const std::exception &e) {
        return error(e.what());
    }
}

} // namespace lexfold::cli
