// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/EntryOrder.h"

#include <algorithm>
#include <bit>

namespace lexfold::listing {

EntryOrder::EntryOrder(const EntrySource &entries) : size_(entries.count())
{
    // One block more than the entries need (3 for 128 entries); its before holds the totals, so
    // at's upper_bound finds a block for any rank below the pass's count.
    blocks_.resize((size_ + 63) / 64 + 1);
    for (std::size_t i = 0; i < size_; ++i) {
        const std::string_view entry = entries.entry(i);
        Block &block = blocks_[i / 64];
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (!IsBracketed(entry)) {
            block.bits[Files] |= bit;
        } else if (entry != "[.]" && entry != "[..]") {
            block.bits[Directories] |= bit;
        }
        if (entry.find('\n') != std::string_view::npos) {
            lineFeedNames_.push_back(i);
        }
    }
    for (Block &block : blocks_) {
        for (const Pass pass : {Directories, Files}) {
            // before is the number of the pass's entries in all earlier blocks.
            block.before[pass] = counts_[pass];
            counts_[pass] += static_cast<std::size_t>(std::popcount(block.bits[pass]));
        }
    }
}

std::size_t EntryOrder::at(Pass pass, std::size_t rank) const
{
    // The last block with fewer than `rank` + 1 of the pass's entries before it holds it.
    const auto it =
        std::upper_bound(blocks_.begin(), blocks_.end(), rank,
                         [pass](std::size_t r, const Block &b) { return r < b.before[pass]; });
    const auto b = static_cast<std::size_t>(it - blocks_.begin()) - 1;
    std::uint64_t bits = blocks_[b].bits[pass];
    for (std::size_t skip = rank - blocks_[b].before[pass]; skip > 0; --skip) {
        // Each step clears the lowest set bit, so after skip steps countr_zero gives the wanted
        // entry: bits 0b10110 with skip 1 become 0b10100, bit 2.
        bits &= bits - 1;
    }
    return b * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

std::size_t EntryOrder::next(Pass pass, std::size_t index) const
{
    if (index >= size_) {
        return size_;
    }
    std::size_t b = index / 64;
    // Masks off the block's bits below index so the search starts at index itself.
    std::uint64_t bits = blocks_[b].bits[pass] & (~std::uint64_t{0} << (index % 64));
    while (bits == 0) {
        // Stops once the next block would begin at or past the list's end, returning size_ as
        // none.
        if (++b * 64 >= size_) {
            return size_;
        }
        bits = blocks_[b].bits[pass];
    }
    return b * 64 + static_cast<std::size_t>(std::countr_zero(bits));
}

std::size_t EntryOrder::rank(Pass pass, std::size_t index) const
{
    const Block &block = blocks_[index / 64];
    // index % 64 is at most 63, so the shift stays within 64 bits; the mask keeps only entries
    // below index in its block.
    const std::uint64_t below = (std::uint64_t{1} << (index % 64)) - 1;
    return block.before[pass] + static_cast<std::size_t>(std::popcount(block.bits[pass] & below));
}

} // namespace lexfold::listing
