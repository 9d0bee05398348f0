// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The listing engine. A directory's entry list (sorted, directories held as "[" + name + "]")
// and the twelve listing values go in; the listing text comes out. The rebuild runs two passes
// over the entries: the directory pass (skipped in basic mode while directories are switched
// off) and the file pass, and appends every piece into one buffer reserved up front. Callers
// read the settings once per rebuild and hand them in; the window adds emptying its output area,
// the Active test and the processing of waiting events around this.

#include "listing/EntryTemplate.h"
#include "listing/ListingSettings.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace lexfold::listing {

// True when the entry begins with "[" and ends with "]": the only way the listing tells a
// directory from a file. A single "[" is not bracketed.
bool IsBracketed(std::string_view entry);

// Read-only view of an entry list, by index.
class EntrySource {
  public:
    virtual ~EntrySource() = default;
    virtual std::size_t count() const = 0;
    virtual std::string_view entry(std::size_t index) const = 0;
};

// Whether the listing needs the entries' details: in advanced mode, a template that writes a
// size or a date.
bool usesDetails(const ListingSettings &settings);

// The directory and file passes; the Active switch is not looked at. `details`, when given, has
// one element per entry, in the same order.
std::string buildListing(const EntrySource &entries, const ListingSettings &settings,
                         std::span<const EntryDetails> details = {});
// The same text handed to `write` piece by piece as it is made, for a caller that only writes
// it out: the whole listing is never held at once. A piece ends after the entry that brings it
// to `pieceSize` bytes or more.
using ListingWriter = std::function<void(std::string_view)>;
inline constexpr std::size_t kListingPieceSize = std::size_t{1} << 20;
void writeListing(const EntrySource &entries, const ListingSettings &settings,
                  std::span<const EntryDetails> details, const ListingWriter &write,
                  std::size_t pieceSize = kListingPieceSize);
std::string buildListing(std::span<const std::string_view> entries, const ListingSettings &settings,
                         std::span<const EntryDetails> details = {});

} // namespace lexfold::listing
