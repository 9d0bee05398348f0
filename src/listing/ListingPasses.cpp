// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingPasses.h"

namespace lexfold::listing {

namespace {

bool isDotEntry(std::string_view entry)
{
    // "." and ".." are never listed as directories.
    return entry == "[.]" || entry == "[..]";
}

const EntryDetails *detailsOf(std::span<const EntryDetails> details, std::size_t i)
{
    // A details span shorter than the list, or empty, gives null for the entries past its end.
    return i < details.size() ? &details[i] : nullptr;
}

} // namespace

ListingPasses::ListingPasses(const ListingSettings &settings, const ListingWriter *write,
                             std::size_t piece)
    // The compiled templates point into the settings' texts, which outlive the passes.
    : settings_(settings),
      dirTemplate_(settings.advanced ? std::string_view(settings.dirTemplate) : std::string_view()),
      fileTemplate_(settings.advanced ? std::string_view(settings.fileTemplate)
                                      : std::string_view()),
      write_(write), piece_(piece)
{
}

void ListingPasses::entryDone()
{
    // Text is handed on only between entries, so no entry is ever split across two pieces. Without
    // a writer the text keeps growing.
    if (write_ != nullptr && text_.size() >= piece_) {
        (*write_)(text_);
        text_.clear();
    }
}

void ListingPasses::flush()
{
    if (write_ != nullptr && !text_.empty()) {
        (*write_)(text_);
        text_.clear();
    }
}

void ListingPasses::appendPathed(const Place &place, std::string_view name)
{
    // Below the listed directory the path and a "/" come first: path "a/b" and name "c" give
    // "a/b/c".
    if (!place.path.empty()) {
        text_.append(place.path);
        text_.push_back('/');
    }
    text_.append(name);
}

void ListingPasses::directories(const EntrySource &entries, std::span<const EntryDetails> details,
                                const Place &place, std::size_t from, std::size_t to)
{
    const ListingSettings &s = settings_;
    for (std::size_t i = from; i < to; ++i) {
        const std::string_view entry = entries.entry(i);
        // Files and dot directories are passed over. The range lets a tree listing write a
        // directory's entries in stretches.
        if (!IsBracketed(entry) || isDotEntry(entry)) {
            continue;
        }
        // Strips the brackets: "[docs]" gives "docs".
        const std::string_view name = entry.substr(1, entry.size() - 2);
        if (s.advanced) {
            // escaped_ is reused for every entry and cleared first, so no earlier name remains in
            // it.
            escaped_.clear();
            appendEscapedName(escaped_, name);
            dirTemplate_.append(
                text_, scratch_,
                {escaped_, {}, name, {}, true, detailsOf(details, i), place.path, place.depth});
        } else {
            text_.append(s.dirPrefix);
            appendPathed(place, name);
            text_.append(s.dirPostfix);
        }
        entryDone();
    }
}

void ListingPasses::files(const EntrySource &entries, std::span<const EntryDetails> details,
                          const Place &place)
{
    const ListingSettings &s = settings_;
    const std::size_t n = entries.count();
    // Unlike the directory pass, this runs over the whole list every time.
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view entry = entries.entry(i);
        if (IsBracketed(entry)) {
            continue;
        }
        // Only the first dot counts: "a.tar.gz" splits into "a" and "tar.gz", and ".bashrc" into
        // "" and "bashrc".
        const std::size_t dot = entry.find('.');
        if (s.advanced) {
            // The name is split at its first dot; without a dot the whole name is the extension.
            const std::string_view base =
                dot == std::string_view::npos ? std::string_view{} : entry.substr(0, dot);
            const std::string_view ext =
                dot == std::string_view::npos ? entry : entry.substr(dot + 1);
            escaped_.clear();
            appendEscapedName(escaped_, base);
            // Base and extension share one buffer and are split at baseLen. The view is taken only
            // after both appends, since growing the buffer would move its bytes.
            const std::size_t baseLen = escaped_.size();
            appendEscapedName(escaped_, ext);
            const std::string_view e(escaped_);
            // Without a dot the suffix is empty, while the extension above holds the whole name.
            const std::string_view suffix =
                dot == std::string_view::npos ? std::string_view{} : entry.substr(dot + 1);
            fileTemplate_.append(text_, scratch_,
                                 {e.substr(0, baseLen), e.substr(baseLen), entry, suffix, false,
                                  detailsOf(details, i), place.path, place.depth});
        } else {
            text_.append(s.filePrefix);
            // Hiding the extension writes the name up to its first dot. A name without a dot
            // writes nothing of the name.
            if (s.hideExtension) {
                appendPathed(place, dot == std::string_view::npos ? std::string_view{}
                                                                  : entry.substr(0, dot));
            } else {
                appendPathed(place, entry);
            }
            text_.append(s.filePostfix);
        }
        entryDone();
    }
}

} // namespace lexfold::listing
