// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Mask.h"

#include "platform/CaseFold.h"

#include <algorithm>

namespace lexfold::platform {

namespace {

constexpr char32_t kAnyOne = 0xFFFFFFFF;

// Compares the piece with `name` from position `at`, where a "?" position accepts any one
// character. The caller must make sure at + piece.size() is within the name.
bool pieceAt(const std::vector<char32_t> &piece, const std::vector<char32_t> &name, std::size_t at)
{
    for (std::size_t k = 0; k < piece.size(); ++k) {
        if (piece[k] != kAnyOne && piece[k] != name[at + k]) {
            return false;
        }
    }
    return true;
}

// A pattern of stars only, such as "*" or "**", matches every name.
bool onlyStars(std::string_view p)
{
    return !p.empty() && std::all_of(p.begin(), p.end(), [](char c) { return c == '*'; });
}

} // namespace

Mask::Shape Mask::compile(std::string_view pattern)
{
    Shape shape;
    // An empty pattern stays invalid, and matchShape refuses every name for it.
    if (pattern.empty()) {
        return shape;
    }
    shape.valid = true;
    shape.leadingStar = pattern.front() == '*';
    shape.trailingStar = pattern.back() == '*';
    std::vector<char32_t> folded;
    std::size_t start = 0;
    // Runs once past the last star, so the text after it becomes the final piece. Adjacent stars
    // give empty text, which is skipped, so "a**b" has the pieces "a" and "b".
    while (start <= pattern.size()) {
        std::size_t star = pattern.find('*', start);
        if (star == std::string_view::npos) {
            star = pattern.size();
        }
        const std::string_view text = pattern.substr(start, star - start);
        if (!text.empty()) {
            // Pieces are folded the way matches() folds names, so pieces and names are compared
            // character by folded character.
            foldedCharacters(text, folded);
            for (char32_t &c : folded) {
                if (c == U'?') {
                    c = kAnyOne;
                }
            }
            shape.pieces.push_back(folded);
        }
        start = star + 1;
    }
    return shape;
}

// "*.txt;*.md" gives two patterns. An empty text or ";;" gives empty patterns, which match
// nothing.
Mask::Mask(std::string_view text)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t semi = text.find(';', start);
        const std::string_view p = text.substr(
            start, semi == std::string_view::npos ? std::string_view::npos : semi - start);
        Pattern pattern;
        pattern.whole = compile(p);
        // For "*.*" the shorter pattern is "*", so the whole pattern counts as matching
        // everything.
        if (p.size() >= 2 && p.substr(p.size() - 2) == ".*") {
            const std::string_view shorter = p.substr(0, p.size() - 2);
            pattern.withoutDotStar = compile(shorter);
            pattern.everything = onlyStars(shorter);
        }
        pattern.everything = pattern.everything || onlyStars(p);
        patterns_.push_back(std::move(pattern));
        if (semi == std::string_view::npos) {
            break;
        }
        start = semi + 1;
    }
}

bool Mask::matchShape(const Shape &shape, const std::vector<char32_t> &name)
{
    if (!shape.valid) {
        return false;
    }
    const auto &pieces = shape.pieces;
    const std::size_t n = name.size();
    // With no star the name must have exactly the piece's length and match it character by
    // character.
    if (!shape.leadingStar && !shape.trailingStar && pieces.size() == 1) {
        return pieces[0].size() == n && pieceAt(pieces[0], name, 0);
    }
    std::size_t first = 0;
    std::size_t last = pieces.size();
    std::size_t lo = 0;
    std::size_t hi = n;
    // For "ab*cd*ef" on "abXcdYef", "ab" is fixed at 0 (lo 2) and "ef" at the end (hi 6). "cd" is
    // then found from 2 at position 3, leaving lo at 5.
    if (!shape.leadingStar) {
        const auto &p = pieces.front();
        if (p.size() > n || !pieceAt(p, name, 0)) {
            return false;
        }
        lo = p.size();
        first = 1;
    }
    if (!shape.trailingStar && last > first) {
        const auto &p = pieces.back();
        // The size test keeps the end piece from overlapping the start piece. For "ab*ba" on
        // "aba", only 1 character lies between lo 2 and hi 3, so the name is refused.
        if (p.size() > hi - lo || !pieceAt(p, name, n - p.size())) {
            return false;
        }
        hi = n - p.size();
        --last;
    }
    // Each middle piece is taken at its leftmost place within [lo, hi). That leaves the most room
    // for the pieces after it, so no earlier choice needs revisiting.
    for (std::size_t k = first; k < last; ++k) {
        const auto &p = pieces[k];
        bool found = false;
        while (lo + p.size() <= hi) {
            if (pieceAt(p, name, lo)) {
                found = true;
                break;
            }
            ++lo;
        }
        if (!found) {
            return false;
        }
        lo += p.size();
    }
    return true;
}

bool Mask::matches(std::size_t pattern, std::string_view name) const
{
    const Pattern &p = patterns_[pattern];
    if (p.everything) {
        return true;
    }
    // The buffer is kept per thread, so matching many names reuses its storage and threads never
    // share it.
    thread_local std::vector<char32_t> folded;
    foldedCharacters(name, folded);
    if (matchShape(p.whole, folded)) {
        return true;
    }
    // For example "read*.*" misses "readme" as a whole but matches it through "read*", since the
    // name has no dot.
    return p.withoutDotStar.valid && name.find('.') == std::string_view::npos &&
           matchShape(p.withoutDotStar, folded);
}

} // namespace lexfold::platform
