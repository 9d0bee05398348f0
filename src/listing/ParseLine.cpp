// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ParseLine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace lexfold::listing {

namespace {

class SmallStack {
  public:
    void push_back(std::string_view v)
    {
        if (size_ < inline_.size()) {
            inline_[size_] = v;
        } else {
            more_.push_back(v);
        }
        ++size_;
    }
    void pop_back()
    {
        --size_;
        if (size_ >= inline_.size()) {
            more_.pop_back();
        }
    }
    std::string_view &back()
    {
        if (size_ <= inline_.size()) {
            return inline_[size_ - 1];
        }
        return more_.back();
    }
    bool empty() const { return size_ == 0; }

  private:
    std::array<std::string_view, 8> inline_{};
    std::vector<std::string_view> more_;
    std::size_t size_ = 0;
};

// At least what the fill makes when no replacement forms a new marker (every marker of `text`
// replaced once), so only a fill that keeps forming markers can reach it.
std::size_t fillBudget(std::string_view text, std::string_view marker, std::string_view replacement)
{
    std::size_t markers = 0;
    for (std::size_t at = 0; (at = text.find(marker, at)) != std::string_view::npos;
         at += marker.size()) {
        ++markers;
    }
    const std::size_t plain = text.size() + markers * replacement.size();
    return std::max(
        {kMinFillBudget, kFillBudgetFactor * (text.size() + replacement.size()), plain});
}

// Each marker of `text` replaced once, left to right; inserted text is not searched again.
void replaceOnce(std::string &out, std::string_view text, std::string_view marker,
                 std::string_view replacement)
{
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(marker, from)) != std::string_view::npos;) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
        from = at + marker.size();
    }
    out.append(text.substr(from));
}

// Replaces every `marker` in `text`, appending the result to `out`. Text is streamed through
// `out`; a marker is recognised at its last character, so the earliest marker is always the one
// found first, and after a replacement the inserted text is streamed next. Every marker ends in
// '>', so runs without one are copied in bulk.
void expand(std::string &out, std::string_view text, std::string_view marker,
            std::string_view replacement)
{
    if (text.find(marker) == std::string_view::npos) {
        out.append(text);
        return;
    }
    if (replacement.find(marker) != std::string_view::npos) {
        replaceOnce(out, text, marker, replacement);
        return;
    }
    const std::size_t base = out.size();
    const std::size_t budget = fillBudget(text, marker, replacement);
    // Pending input, innermost last: the replacement being streamed sits above what followed
    // the marker it replaced. Most fills need only a few levels, kept off the heap.
    SmallStack pending;
    pending.push_back(text);
    std::size_t pendingBytes = text.size();
    const std::size_t m = marker.size();
    const char last = marker.back();
    while (!pending.empty()) {
        std::string_view &src = pending.back();
        if (src.empty()) {
            pending.pop_back();
            continue;
        }
        const void *hit = std::memchr(src.data(), last, src.size());
        if (hit == nullptr) {
            out.append(src);
            pendingBytes -= src.size();
            pending.pop_back();
            continue;
        }
        const std::size_t n =
            static_cast<std::size_t>(static_cast<const char *>(hit) - src.data()) + 1;
        out.append(src.substr(0, n));
        src.remove_prefix(n);
        pendingBytes -= n;
        if (out.size() - base < m || std::string_view(out).substr(out.size() - m) != marker) {
            continue;
        }
        if (out.size() - base - m + pendingBytes + replacement.size() > budget) {
            // A fill this large only comes from a name that keeps forming markers with its own
            // copies: this marker and the rest stay as they are.
            while (!pending.empty()) {
                out.append(pending.back());
                pending.pop_back();
            }
            return;
        }
        out.resize(out.size() - m);
        if (!replacement.empty()) {
            pending.push_back(replacement);
            pendingBytes += replacement.size();
        }
    }
}

} // namespace

void appendParseLine(std::string &out, std::string &scratch, std::string_view templ,
                     std::string_view name, std::string_view extension)
{
    if (extension.empty()) {
        expand(out, templ, kNameMarker, name);
        return;
    }
    scratch.clear();
    expand(scratch, templ, kNameMarker, name);
    if (scratch.find(kFullNameMarker) == std::string::npos) {
        out.append(scratch);
        return;
    }
    // The full name is appended after the first fill so both share one buffer.
    const std::size_t filled = scratch.size();
    scratch.append(name);
    scratch.push_back('.');
    scratch.append(extension);
    const std::string_view all(scratch);
    expand(out, all.substr(0, filled), kFullNameMarker, all.substr(filled));
}

namespace {

bool formsNoMarker(std::string_view insert)
{
    if (insert.empty() || insert.find_first_of("<>") != std::string_view::npos) {
        return false;
    }
    auto edge = [](char c) { return c == '#' || c == '.'; };
    return !edge(insert.front()) && !edge(insert.back());
}

} // namespace

CompiledTemplate::CompiledTemplate(std::string_view templ) : templ_(templ)
{
    // Markers left to right, as the fill finds them when no name forms a new one; a full-name
    // marker can only stand in the text between name markers.
    std::size_t at = 0;
    auto splitFullNames = [this](std::string_view text) {
        std::size_t from = 0;
        for (std::size_t m; (m = text.find(kFullNameMarker, from)) != std::string_view::npos;) {
            parts_.push_back({Piece::Text, text.substr(from, m - from)});
            parts_.push_back({Piece::FullName, kFullNameMarker});
            hasFullName_ = true;
            from = m + kFullNameMarker.size();
        }
        parts_.push_back({Piece::Text, text.substr(from)});
    };
    for (std::size_t m; (m = templ.find(kNameMarker, at)) != std::string_view::npos;) {
        splitFullNames(templ.substr(at, m - at));
        parts_.push_back({Piece::Name, kNameMarker});
        at = m + kNameMarker.size();
    }
    splitFullNames(templ.substr(at));
}

void CompiledTemplate::append(std::string &out, std::string &scratch, std::string_view name,
                              std::string_view extension) const
{
    const bool full = hasFullName_ && !extension.empty();
    if (!formsNoMarker(name) || (full && !formsNoMarker(extension))) {
        appendParseLine(out, scratch, templ_, name, extension);
        return;
    }
    for (const Part &part : parts_) {
        switch (part.piece) {
        case Piece::Text:
            out.append(part.text);
            break;
        case Piece::Name:
            out.append(name);
            break;
        case Piece::FullName:
            if (full) {
                out.append(name);
                out.push_back('.');
                out.append(extension);
            } else {
                out.append(part.text);
            }
            break;
        }
    }
}

std::string ParseLine(std::string_view templ, std::string_view name, std::string_view extension)
{
    std::string out;
    std::string scratch;
    appendParseLine(out, scratch, templ, name, extension);
    return out;
}

} // namespace lexfold::listing
