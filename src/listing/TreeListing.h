// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/Listing.h"
#include "listing/ListingPasses.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexfold::listing {

// The listing of a tree, made from its directories as a walk hands them over: each directory
// before everything below it, subdirectories in their parent's order. Each directory is listed
// as a single one is; the lines of everything below a subdirectory come right after the place of
// its own line in the directory pass, whether or not that line is written, and so before the
// next directory's line and before the file pass. Only the directories on the way down to the
// latest one are held, so the text goes out as the walk goes on.
class TreeListing {
  public:
    TreeListing(const ListingSettings &settings, const ListingWriter &write,
                std::size_t pieceSize = kListingPieceSize);

    // One directory. `path` is its path from the listed directory ("" for the listed one),
    // `depth` the level of its entries (1 for the listed one's), `place` the index in its
    // parent's entries where its bracketed name stands or would stand, `name` its own name.
    // `keep` holds what `entries` and `details` live in until they are written.
    struct Directory {
        std::shared_ptr<const void> keep;
        const EntrySource *entries;
        std::span<const EntryDetails> details;
        std::string_view path;
        unsigned depth;
        std::size_t place;
        std::string_view name;
    };
    void directory(const Directory &directory);
    // Writes what is left: the rest of every directory still open, then hands over the text.
    void finish();

  private:
    struct Open {
        std::shared_ptr<const void> keep;
        const EntrySource *entries;
        std::span<const EntryDetails> details;
        std::size_t pathLength; // its path is where path_ begins
        unsigned depth;
        std::size_t next; // the first entry whose directory line is still to be written
    };
    std::string_view pathOf(const Open &open) const;
    void directoriesUpTo(Open &open, std::size_t to);
    void close();

    ListingPasses passes_;
    std::vector<Open> open_;
    // The path of the latest directory: each open one's path begins the next one's.
    std::string path_;
    std::string bracketed_;
};

} // namespace lexfold::listing
