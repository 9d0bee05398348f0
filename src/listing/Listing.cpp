// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/Listing.h"

#include "listing/ListingPasses.h"

namespace lexfold::listing {

bool IsBracketed(std::string_view entry)
{
    // "[]" counts as bracketed, with an empty name.
    return entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
}

namespace {

class SpanSource final : public EntrySource {
  public:
    // Holds only the span, so the strings it views must outlive the source.
    explicit SpanSource(std::span<const std::string_view> entries) : entries_(entries) {}
    std::size_t count() const override { return entries_.size(); }
    std::string_view entry(std::size_t index) const override { return entries_[index]; }

  private:
    std::span<const std::string_view> entries_;
};

// A rough size of the result, so that the buffer grows at most once or twice.
std::size_t estimate(const EntrySource &entries, const ListingSettings &s)
{
    const std::size_t n = entries.count();
    if (n == 0) {
        return 0;
    }
    // Averages the first and last names and adds 8. With names of 10 and 30 bytes perName is 28;
    // in basic mode with a 2-byte prefix and postfix that gives 32 per entry, 32000 for 1000
    // entries.
    const std::size_t sample = entries.entry(0).size() + entries.entry(n - 1).size();
    const std::size_t perName = sample / 2 + 8;
    const std::size_t perEntry =
        s.advanced ? std::max(s.dirTemplate.size(), s.fileTemplate.size()) + 2 * perName
                   : s.filePrefix.size() + s.filePostfix.size() + perName;
    return n * perEntry;
}

void build(ListingPasses &passes, const EntrySource &entries, std::span<const EntryDetails> details)
{
    // Directories first, over the whole list, at the top level (empty path, depth 1), then files.
    if (passes.listsDirectories()) {
        passes.directories(entries, details, {}, 0, entries.count());
    }
    passes.files(entries, details, {});
}

} // namespace

bool usesDetails(const ListingSettings &settings)
{
    // Basic mode never reads details. In advanced mode both templates are compiled only to ask.
    return settings.advanced && (EntryTemplate(settings.dirTemplate).usesDetails() ||
                                 EntryTemplate(settings.fileTemplate).usesDetails());
}

std::string buildListing(const EntrySource &entries, const ListingSettings &settings,
                         std::span<const EntryDetails> details)
{
    // No writer, so every piece stays in the passes' text, which is moved out whole.
    ListingPasses passes(settings, nullptr, 0);
    passes.text().reserve(estimate(entries, settings));
    build(passes, entries, details);
    return std::move(passes.text());
}

void writeListing(const EntrySource &entries, const ListingSettings &settings,
                  std::span<const EntryDetails> details, const ListingWriter &write,
                  std::size_t pieceSize)
{
    ListingPasses passes(settings, &write, pieceSize);
    // The buffer is handed on and cleared once it holds a piece, so it never needs much more than
    // two pieces.
    passes.text().reserve(std::min(estimate(entries, settings), 2 * pieceSize));
    build(passes, entries, details);
    // The last piece is usually under pieceSize and would otherwise never reach the writer.
    passes.flush();
}

std::string buildListing(std::span<const std::string_view> entries, const ListingSettings &settings,
                         std::span<const EntryDetails> details)
{
    return buildListing(SpanSource(entries), settings, details);
}

} // namespace lexfold::listing
