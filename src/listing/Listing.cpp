// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/Listing.h"

#include "listing/ParseLine.h"

namespace lexfold::listing {

bool IsBracketed(std::string_view entry)
{
    return entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
}

namespace {

class SpanSource final : public EntrySource {
  public:
    explicit SpanSource(std::span<const std::string_view> entries) : entries_(entries) {}
    std::size_t count() const override { return entries_.size(); }
    std::string_view entry(std::size_t index) const override { return entries_[index]; }

  private:
    std::span<const std::string_view> entries_;
};

bool isDotEntry(std::string_view entry)
{
    return entry == "[.]" || entry == "[..]";
}

// A rough size of the result, so that the buffer grows at most once or twice.
std::size_t estimate(const EntrySource &entries, const ListingSettings &s)
{
    const std::size_t n = entries.count();
    if (n == 0) {
        return 0;
    }
    const std::size_t sample = entries.entry(0).size() + entries.entry(n - 1).size();
    const std::size_t perName = sample / 2 + 8;
    const std::size_t perEntry =
        s.advanced ? std::max(s.dirTemplate.size(), s.fileTemplate.size()) + 2 * perName
                   : s.filePrefix.size() + s.filePostfix.size() + perName;
    return n * perEntry;
}

// The text being made; with a writer, what is made goes out in pieces of about `piece` bytes.
struct Output {
    std::string text;
    const ListingWriter *write = nullptr;
    std::size_t piece = 0;
    void entryDone()
    {
        if (write != nullptr && text.size() >= piece) {
            (*write)(text);
            text.clear();
        }
    }
};

const EntryDetails *detailsOf(std::span<const EntryDetails> details, std::size_t i)
{
    return i < details.size() ? &details[i] : nullptr;
}

void directoryPass(Output &output, std::string &scratch, std::string &escaped,
                   const EntrySource &entries, const ListingSettings &s,
                   std::span<const EntryDetails> details)
{
    std::string &out = output.text;
    const EntryTemplate templ(s.dirTemplate);
    const std::size_t n = entries.count();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view entry = entries.entry(i);
        if (!IsBracketed(entry) || isDotEntry(entry)) {
            continue;
        }
        const std::string_view name = entry.substr(1, entry.size() - 2);
        if (s.advanced) {
            escaped.clear();
            appendEscapedName(escaped, name);
            templ.append(out, scratch, {escaped, {}, name, {}, true, detailsOf(details, i)});
        } else {
            out.append(s.dirPrefix);
            out.append(name);
            out.append(s.dirPostfix);
        }
        output.entryDone();
    }
}

void filePass(Output &output, std::string &scratch, std::string &escaped,
              const EntrySource &entries, const ListingSettings &s,
              std::span<const EntryDetails> details)
{
    std::string &out = output.text;
    const EntryTemplate templ(s.fileTemplate);
    const std::size_t n = entries.count();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view entry = entries.entry(i);
        if (IsBracketed(entry)) {
            continue;
        }
        const std::size_t dot = entry.find('.');
        if (s.advanced) {
            // The name is split at its first dot; without a dot the whole name is the extension.
            const std::string_view base =
                dot == std::string_view::npos ? std::string_view{} : entry.substr(0, dot);
            const std::string_view ext =
                dot == std::string_view::npos ? entry : entry.substr(dot + 1);
            escaped.clear();
            appendEscapedName(escaped, base);
            const std::size_t baseLen = escaped.size();
            appendEscapedName(escaped, ext);
            const std::string_view e(escaped);
            const std::string_view suffix =
                dot == std::string_view::npos ? std::string_view{} : entry.substr(dot + 1);
            templ.append(out, scratch,
                         {e.substr(0, baseLen), e.substr(baseLen), entry, suffix, false,
                          detailsOf(details, i)});
        } else {
            out.append(s.filePrefix);
            if (s.hideExtension) {
                if (dot != std::string_view::npos) {
                    out.append(entry.substr(0, dot));
                }
            } else {
                out.append(entry);
            }
            out.append(s.filePostfix);
        }
        output.entryDone();
    }
}

} // namespace

bool usesDetails(const ListingSettings &settings)
{
    return settings.advanced && (EntryTemplate(settings.dirTemplate).usesDetails() ||
                                 EntryTemplate(settings.fileTemplate).usesDetails());
}

namespace {

void build(Output &output, const EntrySource &entries, const ListingSettings &settings,
           std::span<const EntryDetails> details)
{
    std::string scratch;
    std::string escaped;
    if (!settings.dontListDirs || settings.advanced) {
        directoryPass(output, scratch, escaped, entries, settings, details);
    }
    filePass(output, scratch, escaped, entries, settings, details);
}

} // namespace

std::string buildListing(const EntrySource &entries, const ListingSettings &settings,
                         std::span<const EntryDetails> details)
{
    Output output;
    output.text.reserve(estimate(entries, settings));
    build(output, entries, settings, details);
    return std::move(output.text);
}

void writeListing(const EntrySource &entries, const ListingSettings &settings,
                  std::span<const EntryDetails> details, const ListingWriter &write,
                  std::size_t pieceSize)
{
    Output output;
    output.write = &write;
    output.piece = pieceSize;
    output.text.reserve(std::min(estimate(entries, settings), 2 * pieceSize));
    build(output, entries, settings, details);
    if (!output.text.empty()) {
        write(output.text);
    }
}

std::string buildListing(std::span<const std::string_view> entries, const ListingSettings &settings,
                         std::span<const EntryDetails> details)
{
    return buildListing(SpanSource(entries), settings, details);
}

} // namespace lexfold::listing
