// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/EntryLines.h"

#include <algorithm>

namespace lexfold::listing {

namespace {

// Only LF bytes count as breaks; a lone CR adds none, which matches how the header counts each
// pass's fixed breaks.
std::size_t breaksIn(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Some entries of a list, by their list indexes.
class PickedSource final : public EntrySource {
  public:
    // Keeps a reference to the source, so it must not outlive it; pieces builds one as a temporary
    // for a single buildListing call.
    PickedSource(const EntrySource &entries, std::vector<std::size_t> picked)
        : entries_(entries), picked_(std::move(picked))
    {
    }
    std::size_t count() const override { return picked_.size(); }
    std::string_view entry(std::size_t index) const override
    {
        // Index is a position among the picked entries, not a list index, and must be below
        // count().
        return entries_.entry(picked_[index]);
    }

  private:
    const EntrySource &entries_;
    std::vector<std::size_t> picked_;
};

// Entries that make a piece of text together, fetched from the list this many at a time.
constexpr std::size_t kBatch = 256;

} // namespace

EntryLines::EntryLines(std::shared_ptr<const EntrySource> entries,
                       std::shared_ptr<const EntryOrder> order, const ListingSettings &settings,
                       std::shared_ptr<const std::vector<EntryDetails>> details)
    : entries_(std::move(entries)), order_(std::move(order)), settings_(settings),
      details_(std::move(details))
{
    // When the directory pass is not taken, directories_ stays 0, so every entry number is a
    // file's rank.
    if (!settings_.dontListDirs || settings_.advanced) {
        directories_ = order_->count(EntryOrder::Directories);
    }
    const ListingSettings &s = settings_;
    // In advanced mode the template alone sets the breaks; otherwise prefix plus postfix do, e.g.
    // prefix "a\n" and postfix "\n" give 2 breaks per directory.
    directoryBreaks_ =
        s.advanced ? breaksIn(s.dirTemplate) : breaksIn(s.dirPrefix) + breaksIn(s.dirPostfix);
    fileBreaks_ =
        s.advanced ? breaksIn(s.fileTemplate) : breaksIn(s.filePrefix) + breaksIn(s.filePostfix);
}

std::size_t EntryLines::listIndex(std::size_t entry) const
{
    // With 3 directories, entry 1 is directory rank 1 and entry 5 is file rank 2.
    return entry < directories_ ? order_->at(EntryOrder::Directories, entry)
                                : order_->at(EntryOrder::Files, entry - directories_);
}

std::string EntryLines::pieces(std::size_t from, std::size_t to) const
{
    std::string out;
    while (from < to) {
        // One pass at a time: a list of directories alone, or of files alone, makes only the
        // pieces of that pass, each exactly as in the whole listing.
        const bool dirs = from < directories_;
        // With 3 directories, from 1 and to 6 make two rounds: directories [1, 3), then files [3,
        // 6).
        const std::size_t end = dirs ? std::min(to, directories_) : to;
        const EntryOrder::Pass pass = dirs ? EntryOrder::Directories : EntryOrder::Files;
        std::vector<std::size_t> picked;
        picked.reserve(end - from);
        // Walks forward with next from the first entry's list index instead of calling at for each
        // entry, since the pass's entries are consecutive in list order.
        for (std::size_t i = listIndex(from); picked.size() < end - from;
             i = order_->next(pass, i + 1)) {
            picked.push_back(i);
        }
        std::vector<EntryDetails> details;
        if (details_ != nullptr) {
            // An entry without details gets none, as in the whole listing: those are the last.
            for (std::size_t i = 0; i < picked.size() && picked[i] < details_->size(); ++i) {
                details.push_back((*details_)[picked[i]]);
            }
        }
        out += buildListing(PickedSource(*entries_, std::move(picked)), settings_, details);
        from = end;
    }
    return out;
}

void EntryLines::countNamesWithBreaks() const
{
    // Set before the walk so that breaksBefore runs this only once per object.
    extrasCounted_ = true;
    for (const std::size_t index : order_->lineFeedNames()) {
        const std::string_view e = entries_->entry(index);
        std::size_t entry = 0;
        // A bracketed name belongs to no pass when the directory pass is skipped or it is "[.]" or
        // "[..]", so its LF adds no line.
        if (!IsBracketed(e)) {
            entry = directories_ + order_->rank(EntryOrder::Files, index);
        } else if (directories_ > 0 && e != "[.]" && e != "[..]") {
            entry = order_->rank(EntryOrder::Directories, index);
        } else {
            continue;
        }
        const std::size_t own = entry < directories_ ? directoryBreaks_ : fileBreaks_;
        // The entry's piece is built alone and compared with its pass's fixed breaks; a file
        // template with 1 break and the name "a\nb" gives 2, so an extra of 1.
        const std::size_t breaks = breaksIn(pieces(entry, entry + 1));
        if (breaks > own) {
            extras_.push_back({entry, breaks - own});
        }
    }
    // lineFeedNames is in list order, but directories come first in listing order, so the extras
    // are sorted by entry number for the binary search.
    std::sort(extras_.begin(), extras_.end(),
              [](const Extra &a, const Extra &b) { return a.entry < b.entry; });
    std::size_t sum = 0;
    // Turns each surplus into a running sum: extras {2: 1} and {7: 3} become 1 and 4.
    for (Extra &extra : extras_) {
        sum += extra.breaksSoFar;
        extra.breaksSoFar = sum;
    }
}

std::size_t EntryLines::breaksBefore(std::size_t entry) const
{
    if (!extrasCounted_) {
        countNamesWithBreaks();
    }
    // With 3 directories of 1 break and files of 2, entry 5 has 3 * 1 + 2 * 2 = 7 fixed breaks
    // before it.
    std::size_t breaks = std::min(entry, directories_) * directoryBreaks_ +
                         (entry > directories_ ? (entry - directories_) * fileBreaks_ : 0);
    // The first extra at or after entry is found; the one before it holds the surplus of all
    // entries strictly before entry.
    const auto it = std::lower_bound(extras_.begin(), extras_.end(), entry,
                                     [](const Extra &e, std::size_t n) { return e.entry < n; });
    if (it != extras_.begin()) {
        breaks += std::prev(it)->breaksSoFar;
    }
    return breaks;
}

std::string EntryLines::lines(std::size_t from, std::size_t to) const
{
    const std::size_t count = lineCount();
    to = std::min(to, count);
    if (from >= to) {
        return {};
    }
    // Line `from` begins after break number `from`: in the first entry that brings the breaks
    // so far to `from`.
    std::size_t entry = 0;
    std::size_t skip = 0; // breaks of that entry before the line
    if (from > 0) {
        std::size_t low = 0;
        std::size_t high = entryCount();
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            // Finds the smallest entry whose breaks through itself reach from: with 1 break per
            // entry and from 3, mid 2 gives 3, so entry 2 and skip 3 - 2 = 1.
            if (breaksBefore(mid + 1) >= from) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        entry = low;
        skip = from - breaksBefore(entry);
    }
    std::string out;
    std::size_t start = 0;
    std::size_t breaks = 0;
    // For from 3, to 5 and skip 1, wanted is 3: the skipped break plus the 2 breaks that end the
    // two lines.
    const std::size_t wanted = to - from + skip; // breaks to take in, counted from the entry
    const std::size_t total = entryCount();
    // Batches grow 1, 2, 4 up to kBatch and never pass the last entry, so a short request builds
    // few pieces while a long one avoids many small calls.
    std::size_t batch = 1;
    // When to is the line count, all remaining text is taken, since the last line has no break
    // after it.
    for (; entry < total && (to == count || breaks < wanted); entry += batch, batch *= 2) {
        batch = std::min({batch, kBatch, total - entry});
        const std::size_t at = out.size();
        out += pieces(entry, entry + batch);
        for (std::size_t p = at; (p = out.find('\n', p)) != std::string::npos; ++p) {
            if (++breaks == skip) {
                // With skip 0, start stays 0 and the text begins at the entry's first byte.
                start = p + 1;
            }
            if (to != count && breaks == wanted) {
                // Cuts just after the wanted break, so the last line returned keeps its LF.
                out.resize(p + 1);
                break;
            }
        }
    }
    return out.substr(start);
}

std::string EntryLines::text() const
{
    std::span<const EntryDetails> details;
    if (details_ != nullptr) {
        details = *details_;
    }
    return buildListing(*entries_, settings_, details);
}

} // namespace lexfold::listing
