// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CaseFold.h"

#include "listing/Utf8.h"

#include <algorithm>
#include <iterator>

namespace lexfold::platform {

using listing::appendUtf8;
using listing::decodeUtf8;
using listing::kStrayByte;

namespace {

// Folds names to lower case for matching and sorting. foldChar maps one code point, with a shift
// for ASCII and a binary search of the Unicode table for the rest. foldedCharacters decodes UTF-8
// and folds each character into a vector. appendFoldedKey writes the folded text back as UTF-8 and
// copies stray bytes unchanged. isAscii and foldsToItself are byte checks that let callers skip
// folding.
struct Folding {
    char32_t from;
    char32_t to;
};

// Unicode's own table, so folding is the same whatever locales the machine has installed.
constexpr Folding kFoldings[] = {
#include "platform/CaseFoldTable.inc"
};

// A code point missing from the table folds to itself; 'A' (0x41) becomes 0x61.
char32_t foldChar(char32_t c)
{
    if (c < 0x80) {
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    const auto *end = std::end(kFoldings);
    // lower_bound needs kFoldings sorted by ascending from; an unsorted table would miss entries.
    const auto *it = std::lower_bound(std::begin(kFoldings), end, c,
                                      [](const Folding &f, char32_t v) { return f.from < v; });
    return it != end && it->from == c ? it->to : c;
}

} // namespace

bool isAscii(std::string_view text)
{
    // The OR of all bytes has its top bit set only when some byte is 0x80 or above.
    unsigned char any = 0;
    for (char c : text) {
        any |= static_cast<unsigned char>(c);
    }
    return any < 0x80;
}

bool foldsToItself(std::string_view text)
{
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 || (b >= 'A' && b <= 'Z')) {
            return false;
        }
    }
    return true;
}

void foldedCharacters(std::string_view text, std::vector<char32_t> &out)
{
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        out.push_back(foldChar(decodeUtf8(text, i)));
    }
}

void appendFoldedKey(std::string &out, std::string_view text)
{
    // Most names are ASCII: lower them in one go.
    if (isAscii(text)) {
        const std::size_t at = out.size();
        out.append(text);
        for (std::size_t k = at; k < out.size(); ++k) {
            const char c = out[k];
            if (c >= 'A' && c <= 'Z') {
                out[k] = static_cast<char>(c + 32);
            }
        }
        return;
    }
    // In mixed text, ASCII bytes are still lowered directly, without decoding.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>((b >= 'A' && b <= 'Z') ? b + 32 : b));
            ++i;
            continue;
        }
        const char32_t c = decodeUtf8(text, i);
        // A stray byte is written as itself, so 0xFF stays 0xFF in the key.
        if (c >= kStrayByte) {
            out.push_back(static_cast<char>(c - kStrayByte));
        } else {
            appendUtf8(out, foldChar(c));
        }
    }
}

} // namespace lexfold::platform
