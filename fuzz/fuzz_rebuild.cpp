// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The rebuild on arbitrary entries and settings: the first byte holds the five switches, then
// seven texts and the entries, all separated by zero bytes. Basic mode with empty affixes and
// directories off must give exactly the files, one after another. The entries' details (sizes
// and dates of any value) come from their bytes.

#include "FuzzInput.h"

#include "listing/Listing.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using lexfold::listing::ListingSettings;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    auto parts = lexfold::fuzz::split(data + 1, size - 1, '\0', 4096);
    parts.resize(std::max<std::size_t>(parts.size(), 8));
    ListingSettings s;
    s.dirPrefix = parts[0];
    s.dirPostfix = parts[1];
    s.filePrefix = parts[2];
    s.filePostfix = parts[3];
    s.filterText = parts[4];
    s.dirTemplate = parts[5];
    s.fileTemplate = parts[6];
    s.hideExtension = (flags & 1) != 0;
    s.dontListDirs = (flags & 2) != 0;
    s.useFilter = (flags & 4) != 0;
    s.active = (flags & 8) != 0;
    s.advanced = (flags & 16) != 0;
    std::vector<std::string_view> entries(parts.begin() + 7, parts.end());
    // Sizes and times of every kind, from the entries' own bytes; the top bit leaves them out.
    std::vector<lexfold::listing::EntryDetails> details;
    if ((flags & 128) == 0) {
        for (std::string_view e : entries) {
            std::uint64_t h = 1469598103934665603ull;
            for (char c : e) {
                h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            }
            details.push_back({(h & 3) != 0, h >> (h & 63), static_cast<std::int64_t>(h) >> 20});
        }
    }
    const std::string out = lexfold::listing::buildListing(entries, s, details);

    ListingSettings plain;
    plain.dontListDirs = true;
    std::string files;
    for (std::string_view e : entries) {
        if (!lexfold::listing::IsBracketed(e)) {
            files.append(e);
        }
    }
    if (lexfold::listing::buildListing(entries, plain) != files) {
        std::abort();
    }
    (void)out;
    return 0;
}
