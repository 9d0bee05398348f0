// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CaseFold.h"

#include <algorithm>
#include <iterator>

namespace lexfold::platform {

namespace {

struct Folding {
    char32_t from;
    char32_t to;
};

// Unicode's own table, so folding is the same whatever locales the machine has installed.
constexpr Folding kFoldings[] = {
#include "platform/CaseFoldTable.inc"
};

char32_t foldChar(char32_t c)
{
    if (c < 0x80) {
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    const auto *end = std::end(kFoldings);
    const auto *it = std::lower_bound(std::begin(kFoldings), end, c,
                                      [](const Folding &f, char32_t v) { return f.from < v; });
    return it != end && it->from == c ? it->to : c;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

char32_t decodeUtf8(std::string_view s, std::size_t &i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1Fu;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0Fu;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07u;
        min = 0x10000;
    } else {
        ++i;
        return kStrayByte + b0;
    }
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return kStrayByte + b0;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kStrayByte + b0;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kStrayByte + b0;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

bool isAscii(std::string_view text)
{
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
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>((b >= 'A' && b <= 'Z') ? b + 32 : b));
            ++i;
            continue;
        }
        const char32_t c = decodeUtf8(text, i);
        if (c >= kStrayByte) {
            out.push_back(static_cast<char>(c - kStrayByte));
        } else {
            appendUtf8(out, foldChar(c));
        }
    }
}

} // namespace lexfold::platform
