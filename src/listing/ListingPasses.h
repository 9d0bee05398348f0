// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/EntryTemplate.h"
#include "listing/Listing.h"

#include <span>
#include <string>
#include <string_view>

namespace lexfold::listing {

// The directory pass and the file pass of one directory's entries, written into one text that a
// writer, when given, takes in pieces. A single listing makes both passes over the whole list; a
// tree listing makes the directory pass in stretches, the directories below coming in between,
// so the templates are compiled once for every directory of the tree.
class ListingPasses {
  public:
    // Where a directory's entries lie in the tree: its path from the listed directory ("" for
    // the listed one) and the level of its entries (1 there).
    struct Place {
        std::string_view path;
        unsigned depth = 1;
    };

    ListingPasses(const ListingSettings &settings, const ListingWriter *write, std::size_t piece);

    // Whether the directory pass writes anything: not in basic mode with "Don't list dirs" on.
    bool listsDirectories() const { return settings_.dontListDirs == false || settings_.advanced; }

    // The directory lines of entries [from, to).
    void directories(const EntrySource &entries, std::span<const EntryDetails> details,
                     const Place &place, std::size_t from, std::size_t to);
    void files(const EntrySource &entries, std::span<const EntryDetails> details,
               const Place &place);

    std::string &text() { return text_; }
    // Hands what is left to the writer.
    void flush();

  private:
    void entryDone();
    // The name as basic mode writes it: the path before it, then `name`.
    void appendPathed(const Place &place, std::string_view name);

    const ListingSettings &settings_;
    const EntryTemplate dirTemplate_;
    const EntryTemplate fileTemplate_;
    const ListingWriter *write_;
    std::size_t piece_;
    std::string text_;
    std::string scratch_;
    std::string escaped_;
};

} // namespace lexfold::listing
