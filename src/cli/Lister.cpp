// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Lister.h"

#include "cli/LineEnds.h"
#include "cli/ListerOptions.h"
#include "cli/SettingsText.h"
#include "listing/Examples.h"
#include "listing/Listing.h"
#include "platform/EntryList.h"
#include "platform/Mask.h"
#include "platform/SafeWrite.h"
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

void listExamples()
{
    for (const listing::Example &e : listing::examples()) {
        std::printf("%.*s\t%.*s\n", static_cast<int>(e.name.size()), e.name.data(),
                    static_cast<int>(e.title.size()), e.title.data());
    }
}

listing::ListingSettings startingValues(const ListerOptions &options)
{
    listing::ListingSettings settings = listing::ListingSettings::startup();
    if (options.example) {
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
    const auto entries =
        platform::EntryList::read(options.directory, platform::Mask(settings.mask()));
    const std::vector<listing::EntryDetails> details = listing::usesDetails(settings)
                                                           ? entries.details(options.directory)
                                                           : std::vector<listing::EntryDetails>{};
    if (options.output) {
        std::string listing = listing::buildListing(entries, settings, details);
        if (options.unixLineEnds) {
            toUnixLineEnds(listing);
        }
        platform::writeFileSafely(*options.output, listing);
        return 0;
    }
    // Standard output takes the listing piece by piece as it is made.
    LineEndWriter out(writeOut, options.unixLineEnds);
    listing::writeListing(entries, settings, details,
                          [&out](std::string_view piece) { out.write(piece); });
    if (!out.finish()) {
        return error(std::string("cannot write the listing: ") + std::strerror(errno));
    }
    return 0;
}

} // namespace

int runLister(const ListerOptions &options)
{
    if (options.listExamples) {
        listExamples();
        return 0;
    }
    try {
        const listing::ListingSettings settings = startingValues(options);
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
