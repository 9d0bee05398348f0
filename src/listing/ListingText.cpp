// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingText.h"

#include "listing/Utf8.h"

#include <algorithm>
#include <string_view>

namespace lexfold::listing {

namespace {

// One shown character: the bytes it takes and the UTF-16 units it shows as.
struct Step {
    std::size_t bytes;
    int units;
    char32_t shown;
};

Step stepAt(std::string_view s, std::size_t i)
{
    std::size_t next = i;
    char32_t cp = decodeUtf8(s, next);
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

// The line without its break.
std::string_view content(std::string_view line)
{
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    return line;
}

// The UTF-16 units that the first `end` bytes of a line's content show as.
int unitsIn(std::string_view text, std::size_t end)
{
    end = std::min(end, text.size());
    const std::string_view head = text.substr(0, end);
    if (std::all_of(head.begin(), head.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return static_cast<int>(end); // ASCII shows one unit a byte
    }
    int units = 0;
    for (std::size_t i = 0; i < end;) {
        const Step s = stepAt(text, i);
        units += s.units;
        i += s.bytes;
    }
    return units;
}

// Lines asked for at once while marks are made.
constexpr std::size_t kMarkBatch = 8 * ListingText::kMarkLines;

} // namespace

ListingText::ListingText()
{
    assign(std::string());
}

void ListingText::assign(std::string bytes)
{
    assign(std::make_shared<TextLines>(std::move(bytes)));
}

void ListingText::assign(std::shared_ptr<const ListingLines> lines)
{
    lines_ = std::move(lines);
    lineCount_ = lines_->lineCount();
    marks_.assign(1, Mark{});
    measured_ = false;
    for (CachedLine &c : cache_) {
        c.line = static_cast<std::size_t>(-1);
        c.bytes.clear();
    }
    startLine_ = static_cast<std::size_t>(-1);
    anchor_ = cursor_ = 0;
}

bool ListingText::extendMarks() const
{
    if (measured_) {
        return false;
    }
    const std::size_t first = (marks_.size() - 1) * kMarkLines;
    const std::size_t last = std::min(first + kMarkBatch, lineCount_);
    const std::string text = lines_->lines(first, last);
    const std::string_view all(text);
    Mark at = marks_.back();
    std::size_t pos = 0;
    for (std::size_t line = first; line < last;) {
        const std::size_t lf = all.find('\n', pos);
        const std::size_t next = lf == std::string_view::npos ? all.size() : lf + 1;
        const std::string_view bytes = all.substr(pos, next - pos);
        const std::string_view shown = content(bytes);
        at.bytes += bytes.size();
        at.characters += static_cast<std::size_t>(unitsIn(shown, shown.size())) +
                         (lf == std::string_view::npos ? 0 : 1);
        pos = next;
        if (++line == lineCount_) {
            end_ = at;
            measured_ = true;
            return false;
        }
        if (line % kMarkLines == 0) {
            marks_.push_back(at);
        }
    }
    return true;
}

ListingText::Mark ListingText::startOf(std::size_t line) const
{
    if (line == startLine_) {
        return start_;
    }
    const std::size_t block = line / kMarkLines;
    while (marks_.size() <= block && extendMarks()) {
    }
    Mark at = marks_[block];
    const std::size_t first = block * kMarkLines;
    if (line > first) {
        const std::string text = lines_->lines(first, line);
        at.bytes += text.size();
        std::string_view rest(text);
        while (!rest.empty()) {
            const std::size_t lf = rest.find('\n');
            if (lf == std::string_view::npos) {
                break;
            }
            const std::string_view shown = content(rest.substr(0, lf + 1));
            at.characters += static_cast<std::size_t>(unitsIn(shown, shown.size())) + 1;
            rest.remove_prefix(lf + 1);
        }
    }
    startLine_ = line;
    start_ = at;
    return at;
}

std::size_t ListingText::lineAt(std::size_t at, bool characters) const
{
    const auto of = [characters](const Mark &m) { return characters ? m.characters : m.bytes; };
    if (at == 0) {
        return 0;
    }
    while (of(marks_.back()) <= at && extendMarks()) {
    }
    const auto it = std::upper_bound(marks_.begin(), marks_.end(), at,
                                     [&of](std::size_t a, const Mark &m) { return a < of(m); });
    const auto block = static_cast<std::size_t>(it - marks_.begin()) - 1;
    std::size_t line = block * kMarkLines;
    const std::string text = lines_->lines(line, line + kMarkLines);
    std::size_t start = of(marks_[block]);
    std::string_view rest(text);
    for (; line + 1 < lineCount_; ++line) {
        const std::size_t lf = rest.find('\n');
        if (lf == std::string_view::npos) {
            break;
        }
        const std::string_view bytes = rest.substr(0, lf + 1);
        const std::string_view shown = content(bytes);
        start +=
            characters ? static_cast<std::size_t>(unitsIn(shown, shown.size())) + 1 : bytes.size();
        if (start > at) {
            break;
        }
        rest.remove_prefix(lf + 1);
    }
    return line;
}

std::size_t ListingText::size() const
{
    while (extendMarks()) {
    }
    return end_.bytes;
}

std::size_t ListingText::characterCount() const
{
    while (extendMarks()) {
    }
    return end_.characters;
}

std::size_t ListingText::clampOffset(std::size_t offset) const
{
    while (marks_.back().bytes <= offset && extendMarks()) {
    }
    return measured_ ? std::min(offset, end_.bytes) : offset;
}

std::string ListingText::lineBytes(std::size_t line) const
{
    for (const CachedLine &c : cache_) {
        if (c.line == line) {
            return c.bytes;
        }
    }
    CachedLine &slot = cache_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % std::size(cache_);
    slot.line = line;
    slot.bytes = lines_->lines(line, line + 1);
    return slot.bytes;
}

std::size_t ListingText::lineStart(std::size_t line) const
{
    return startOf(line).bytes;
}

std::size_t ListingText::lineOf(std::size_t offset) const
{
    return lineAt(offset, false);
}

std::size_t ListingText::nextLineStart(std::size_t line) const
{
    return lineStart(line) + lineBytes(line).size();
}

std::size_t ListingText::lineEnd(std::size_t line) const
{
    return lineStart(line) + content(lineBytes(line)).size();
}

std::u16string ListingText::shownText(std::size_t line) const
{
    const std::string bytes = lineBytes(line);
    const std::string_view shown = content(bytes);
    std::u16string text;
    text.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size();) {
        const Step s = stepAt(shown, i);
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
    const std::size_t start = lineStart(line);
    if (offset <= start) {
        return 0;
    }
    const std::string bytes = lineBytes(line);
    return unitsIn(content(bytes), offset - start);
}

std::size_t ListingText::offsetOfUnit(std::size_t line, int index) const
{
    const std::string bytes = lineBytes(line);
    const std::string_view shown = content(bytes);
    std::size_t i = 0;
    while (index > 0 && i < shown.size()) {
        const Step s = stepAt(shown, i);
        index -= s.units;
        i += s.bytes;
    }
    return lineStart(line) + i;
}

std::size_t ListingText::lineStartCharacter(std::size_t line) const
{
    return startOf(std::min(line, lineCount_ - 1)).characters;
}

std::size_t ListingText::lineAtCharacter(std::size_t character) const
{
    return lineAt(character, true);
}

std::size_t ListingText::characterOf(std::size_t offset) const
{
    const std::size_t line = lineOf(offset);
    return lineStartCharacter(line) + static_cast<std::size_t>(unitIndex(line, offset));
}

std::u16string ListingText::textBetween(std::size_t from, std::size_t to) const
{
    std::u16string text;
    if (from >= to) {
        return text;
    }
    std::size_t line = lineAtCharacter(from);
    std::size_t at = lineStartCharacter(line);
    for (; at < to && line < lineCount_; ++line) {
        std::u16string shown = shownText(line);
        if (line + 1 < lineCount_) {
            shown.push_back(u'\n');
        }
        const std::size_t skip = from > at ? from - at : 0;
        if (skip < shown.size()) {
            text.append(shown, skip, to - at - skip);
        }
        at += shown.size();
    }
    return text;
}

std::size_t ListingText::nextCharacter(std::size_t offset) const
{
    const std::size_t line = lineOf(offset);
    const std::size_t start = lineStart(line);
    const std::string bytes = lineBytes(line);
    const std::string_view shown = content(bytes);
    if (offset >= start + shown.size()) {
        return start + bytes.size();
    }
    return offset + stepAt(shown, offset - start).bytes;
}

std::size_t ListingText::previousCharacter(std::size_t offset) const
{
    offset = clampOffset(offset);
    if (offset == 0) {
        return 0;
    }
    const std::size_t line = lineOf(offset);
    const std::size_t start = lineStart(line);
    if (offset == start) {
        return lineEnd(line - 1);
    }
    // Characters are found from the line's start, since a stray byte can look like the tail
    // of a sequence.
    const std::string bytes = lineBytes(line);
    const std::string_view shown = content(bytes);
    std::size_t i = 0;
    std::size_t last = 0;
    while (start + i < offset && i < shown.size()) {
        last = i;
        i += stepAt(shown, i).bytes;
    }
    return start + (start + i < offset ? shown.size() : last);
}

void ListingText::select(std::size_t anchor, std::size_t cursor)
{
    anchor_ = clampOffset(anchor);
    cursor_ = clampOffset(cursor);
}

void ListingText::moveCursor(std::size_t offset, bool keepAnchor)
{
    cursor_ = clampOffset(offset);
    if (!keepAnchor) {
        anchor_ = cursor_;
    }
}

std::string ListingText::selectedBytes() const
{
    if (selectionLength() == 0) {
        return {};
    }
    const std::size_t first = lineOf(selectionStart());
    const std::size_t last = lineOf(selectionEnd());
    const std::size_t start = lineStart(first);
    return lines_->lines(first, last + 1).substr(selectionStart() - start, selectionLength());
}

} // namespace lexfold::listing
