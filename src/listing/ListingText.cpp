// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingText.h"

#include "listing/ShownText.h"

#include <algorithm>
#include <string_view>

namespace lexfold::listing {

ListingText::ListingText()
{
    // An empty text still has one line, so lineCount_ is at least 1 from the start.
    assign(std::string());
}

void ListingText::assign(std::string bytes)
{
    assign(std::make_shared<TextLines>(std::move(bytes)));
}

void ListingText::assign(std::shared_ptr<const ListingLines> lines)
{
    lines_ = std::move(lines);
    // The marks are made from the new lines. Cached lines are dropped because their numbers refer
    // to the old listing, and the selection goes back to the start.
    marks_ = std::make_unique<LineMarks>(lines_);
    lineCount_ = lines_->lineCount();
    for (CachedLine &c : cache_) {
        c.line = static_cast<std::size_t>(-1);
        c.bytes.clear();
    }
    anchor_ = cursor_ = Place{};
}

std::string ListingText::lineBytes(std::size_t line) const
{
    // A small cache of recent lines. A line not in it overwrites the slots in turn, oldest first.
    // Empty slots hold line -1, which no real line number reaches in practice.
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

std::size_t ListingText::lineLength(std::size_t line) const
{
    return shown::content(lineBytes(line)).size();
}

std::u16string ListingText::shownText(std::size_t line) const
{
    const std::string bytes = lineBytes(line);
    const std::string_view text = shown::content(bytes);
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const shown::Step s = shown::stepAt(text, i);
        // A character beyond U+FFFF becomes a surrogate pair: U+1F600 gives v = 0xF600, then
        // 0xD83D and 0xDE00.
        if (s.units == 2) {
            const char32_t v = s.shown - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(s.shown));
        }
        i += s.bytes;
    }
    return out;
}

int ListingText::unitIndex(Place place) const
{
    const std::string bytes = lineBytes(place.line);
    return shown::unitsIn(shown::content(bytes), place.column);
}

ListingText::Place ListingText::placeOfUnit(std::size_t line, int index) const
{
    const std::string bytes = lineBytes(line);
    const std::string_view text = shown::content(bytes);
    std::size_t i = 0;
    // Each step uses its UTF-16 units. An index inside a surrogate pair lands after the whole
    // character, and an index past the content gives its end.
    while (index > 0 && i < text.size()) {
        const shown::Step s = shown::stepAt(text, i);
        index -= s.units;
        i += s.bytes;
    }
    return {line, i};
}

ListingText::Place ListingText::next(Place place) const
{
    const std::string bytes = lineBytes(place.line);
    const std::string_view text = shown::content(bytes);
    if (place.column < text.size()) {
        return {place.line, place.column + shown::stepAt(text, place.column).bytes};
    }
    // At the end of the content this moves to the next line's start; on the last line it moves to
    // the end of its bytes.
    if (place.line + 1 < lineCount_) {
        return {place.line + 1, 0};
    }
    return {place.line, bytes.size()};
}

ListingText::Place ListingText::previous(Place place) const
{
    if (place.column == 0) {
        // At a line's start this moves to the end of the previous line's content. The very first
        // place stays where it is.
        return place.line == 0 ? place : Place{place.line - 1, lineLength(place.line - 1)};
    }
    // Characters are found from the line's start, since a stray byte can look like the tail
    // of a sequence.
    const std::string bytes = lineBytes(place.line);
    const std::string_view text = shown::content(bytes);
    std::size_t i = 0;
    std::size_t last = 0;
    while (i < place.column && i < text.size()) {
        last = i;
        i += shown::stepAt(text, i).bytes;
    }
    // A column past the content, such as one inside the line break, falls back to the end of the
    // content.
    return {place.line, i < place.column ? text.size() : last};
}

ListingText::Place ListingText::placeOf(std::size_t offset) const
{
    // The byte offset is first clamped to the listing's end, so any offset maps to a place.
    offset = marks_->clamp(offset);
    const std::size_t line = lineOf(offset);
    return {line, offset - lineStart(line)};
}

std::size_t ListingText::nextLineStart(std::size_t line) const
{
    return lineStart(line) + lineBytes(line).size();
}

int ListingText::unitIndex(std::size_t line, std::size_t offset) const
{
    const std::size_t start = lineStart(line);
    return offset <= start ? 0 : unitIndex(Place{line, offset - start});
}

std::size_t ListingText::offsetOfUnit(std::size_t line, int index) const
{
    return offsetOf(placeOfUnit(line, index));
}

std::size_t ListingText::previousCharacter(std::size_t offset) const
{
    return offsetOf(previous(placeOf(offset)));
}

std::size_t ListingText::lineStartCharacter(std::size_t line) const
{
    // Lines past the end are treated as the last line.
    return marks_->startOf(std::min(line, lineCount_ - 1)).characters;
}

std::size_t ListingText::lineAtCharacter(std::size_t character) const
{
    return marks_->lineAt(character, true);
}

std::size_t ListingText::characterOf(Place place) const
{
    // The line's start in characters plus the UTF-16 units before the column.
    return lineStartCharacter(place.line) + static_cast<std::size_t>(unitIndex(place));
}

std::u16string ListingText::textBetween(std::size_t from, std::size_t to) const
{
    std::u16string text;
    if (from >= to) {
        return text;
    }
    std::size_t line = lineAtCharacter(from);
    std::size_t at = lineStartCharacter(line);
    // Each line but the last counts its break as one "\n". For a line starting at character 3 that
    // reads "hello world", from 5 and to 12 skip 2 and take 7: "llo wor". append takes at most
    // what the line has.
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

void ListingText::select(Place anchor, Place cursor)
{
    anchor_ = anchor;
    cursor_ = cursor;
}

void ListingText::select(std::size_t anchor, std::size_t cursor)
{
    // Both ends are byte offsets.
    select(placeOf(anchor), placeOf(cursor));
}

void ListingText::moveCursor(Place place, bool keepAnchor)
{
    cursor_ = place;
    // Without keepAnchor the selection collapses to the cursor.
    if (!keepAnchor) {
        anchor_ = cursor_;
    }
}

void ListingText::moveCursor(std::size_t offset, bool keepAnchor)
{
    moveCursor(placeOf(offset), keepAnchor);
}

std::string ListingText::selectedBytes() const
{
    if (!hasSelection()) {
        return {};
    }
    const Place from = selectionFrom();
    const Place to = selectionTo();
    const std::string lines = lines_->lines(from.line, to.line + 1);
    // `last` is where the selection's last line starts within the fetched lines. With lines
    // "abcdef\n", "gh\n", "ij" and columns 3 and 1, last is 10 and the result is the 8 bytes
    // "def\ngh\ni".
    const std::size_t last = lines.size() - lineBytes(to.line).size();
    return lines.substr(from.column, last + to.column - from.column);
}

} // namespace lexfold::listing
