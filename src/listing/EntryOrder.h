// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/Listing.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexfold::listing {

// Which entries of a list the two passes of the listing take, in their order: the directories
// (bracketed, "[.]" and "[..]" left out) and the files (not bracketed). Made in one pass over the
// list and kept as long as it is, so that a rebuild finds its n-th directory or file in a few
// steps: one bit per entry and pass, counted in blocks of 64.
class EntryOrder {
  public:
    explicit EntryOrder(const EntrySource &entries);

    enum Pass { Directories, Files };
    std::size_t count(Pass pass) const { return counts_[pass]; }
    // The list index of the pass's entry number `rank`.
    std::size_t at(Pass pass, std::size_t rank) const;
    // The first list index at or after `index` that the pass takes; the list's size when none.
    std::size_t next(Pass pass, std::size_t index) const;
    // How many entries before list index `index` the pass takes.
    std::size_t rank(Pass pass, std::size_t index) const;
    // The list indexes of the names that hold an LF, which add lines of their own.
    const std::vector<std::size_t> &lineFeedNames() const { return lineFeedNames_; }

  private:
    struct Block {
        std::uint64_t bits[2];
        std::size_t before[2];
    };
    std::size_t size_ = 0;
    std::size_t counts_[2] = {0, 0};
    std::vector<Block> blocks_;
    std::vector<std::size_t> lineFeedNames_;
};

} // namespace lexfold::listing
