// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingText.h"

#include "listing/Utf8.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace lexfold::listing {

namespace {

// One shown character: the bytes it takes and the UTF-16 units it shows as.
struct Step {
    std::size_t bytes;
    int units;
    char32_t shown;
};

Step stepAt(const std::string &s, std::size_t i, std::size_t end)
{
    std::size_t next = i;
    char32_t cp = decodeUtf8(std::string_view(s.data(), end), next);
    if (cp >= kStrayByte) {
        return {1, 1, 0xFFFD};
    }
    if (cp < 0x20 && cp != '\t') {
        cp += 0x2400; // control pictures
    } else if (cp == 0x7F) {
        cp = 0x2421;
    }
    return {next - i, cp >= 0x10000 ? 2 : 1, cp};
}

} // namespace

ListingText::ListingText() : lineStarts_(1, 0) {}

void ListingText::assign(std::string bytes)
{
    bytes_ = std::move(bytes);
    lineStarts_.clear();
    lineStarts_.push_back(0);
    const char *data = bytes_.data();
    const std::size_t size = bytes_.size();
    for (const char *p = data;
         (p = static_cast<const char *>(
              std::memchr(p, '\n', size - static_cast<std::size_t>(p - data)))) != nullptr;) {
        ++p;
        lineStarts_.push_back(static_cast<std::size_t>(p - data));
    }
    anchor_ = cursor_ = 0;
}

std::size_t ListingText::lineOf(std::size_t offset) const
{
    const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<std::size_t>(it - lineStarts_.begin()) - 1;
}

std::size_t ListingText::nextLineStart(std::size_t line) const
{
    return line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : bytes_.size();
}

std::size_t ListingText::lineEnd(std::size_t line) const
{
    std::size_t end = nextLineStart(line);
    if (line + 1 < lineStarts_.size()) {
        --end; // the LF
        if (end > lineStarts_[line] && bytes_[end - 1] == '\r') {
            --end;
        }
    }
    return end;
}

std::u16string ListingText::shownText(std::size_t line) const
{
    const std::size_t end = lineEnd(line);
    std::u16string text;
    text.reserve(end - lineStarts_[line]);
    for (std::size_t i = lineStarts_[line]; i < end;) {
        const Step s = stepAt(bytes_, i, end);
        if (s.units == 2) {
            const char32_t v = s.shown - 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(s.shown));
        }
        i += s.bytes;
    }
    return text;
}

int ListingText::unitIndex(std::size_t line, std::size_t offset) const
{
    const std::size_t lineEnds = lineEnd(line);
    const std::size_t end = std::min(offset, lineEnds);
    int units = 0;
    for (std::size_t i = lineStarts_[line]; i < end;) {
        const Step s = stepAt(bytes_, i, lineEnds);
        units += s.units;
        i += s.bytes;
    }
    return units;
}

std::size_t ListingText::offsetOfUnit(std::size_t line, int index) const
{
    const std::size_t end = lineEnd(line);
    std::size_t i = lineStarts_[line];
    while (index > 0 && i < end) {
        const Step s = stepAt(bytes_, i, end);
        index -= s.units;
        i += s.bytes;
    }
    return i;
}

std::size_t ListingText::nextCharacter(std::size_t offset) const
{
    if (offset >= bytes_.size()) {
        return bytes_.size();
    }
    const std::size_t line = lineOf(offset);
    if (offset >= lineEnd(line)) {
        return nextLineStart(line);
    }
    return offset + stepAt(bytes_, offset, lineEnd(line)).bytes;
}

std::size_t ListingText::previousCharacter(std::size_t offset) const
{
    if (offset == 0) {
        return 0;
    }
    offset = std::min(offset, bytes_.size());
    const std::size_t line = lineOf(offset);
    if (offset == lineStarts_[line]) {
        return lineEnd(line - 1);
    }
    // Characters are found from the line's start, since a stray byte can look like the tail
    // of a sequence.
    std::size_t i = lineStarts_[line];
    std::size_t last = i;
    while (i < offset) {
        last = i;
        i += stepAt(bytes_, i, lineEnd(line)).bytes;
    }
    return last;
}

void ListingText::select(std::size_t anchor, std::size_t cursor)
{
    anchor_ = std::min(anchor, bytes_.size());
    cursor_ = std::min(cursor, bytes_.size());
}

void ListingText::moveCursor(std::size_t offset, bool keepAnchor)
{
    cursor_ = std::min(offset, bytes_.size());
    if (!keepAnchor) {
        anchor_ = cursor_;
    }
}

std::string ListingText::selectedBytes() const
{
    return bytes_.substr(selectionStart(), selectionLength());
}

} // namespace lexfold::listing
