// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/EntryOrder.h"
#include "listing/ListingLines.h"
#include "listing/ListingSettings.h"

#include <memory>
#include <vector>

namespace lexfold::listing {

// The listing of an entry list, made line by line as the lines are asked for, never whole
// unless text() is: each entry's piece is what buildListing writes for it alone. Where the lines
// lie needs no text either: an entry whose name holds no LF writes exactly the line breaks of its
// pass's texts (the prefix and postfix, or the template), whatever its name, so the breaks before
// an entry are counted from the passes' sizes; only the few names with an LF are made, once, to
// count theirs.
class EntryLines final : public ListingLines {
  public:
    EntryLines(std::shared_ptr<const EntrySource> entries, std::shared_ptr<const EntryOrder> order,
               const ListingSettings &settings,
               std::shared_ptr<const std::vector<EntryDetails>> details);

    std::size_t lineCount() const override { return breaksBefore(entryCount()) + 1; }
    std::string lines(std::size_t from, std::size_t to) const override;
    std::string text() const override;

  private:
    // The entries in listing order: the directory pass's first.
    std::size_t entryCount() const { return directories_ + order_->count(EntryOrder::Files); }
    std::size_t listIndex(std::size_t entry) const;
    // What entries [from, to) write.
    std::string pieces(std::size_t from, std::size_t to) const;
    std::size_t breaksBefore(std::size_t entry) const;
    void countNamesWithBreaks() const;

    std::shared_ptr<const EntrySource> entries_;
    std::shared_ptr<const EntryOrder> order_;
    ListingSettings settings_;
    std::shared_ptr<const std::vector<EntryDetails>> details_;
    std::size_t directories_ = 0; // the directory pass's entries, none when it is skipped
    std::size_t directoryBreaks_ = 0;
    std::size_t fileBreaks_ = 0;
    // The entries whose names add breaks, in listing order, each with the breaks that they and
    // those before them add; counted when first needed.
    struct Extra {
        std::size_t entry;
        std::size_t breaksSoFar;
    };
    mutable std::vector<Extra> extras_;
    mutable bool extrasCounted_ = false;
};

} // namespace lexfold::listing
