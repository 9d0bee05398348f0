// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/LineMarks.h"
#include "listing/ListingLines.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <memory>
#include <string>

namespace lexfold::listing {

// The listing as the output area holds it: its lines, had from a ListingLines as they are asked
// for, and a selection. A line ends at LF or CR LF; a lone CR is part of its line. What a line
// shows is its bytes read as UTF-8 (listing/ShownText.h). Copying takes the bytes themselves,
// line breaks and all.
//
// The selection is held as places, a line and a byte in it, so that moving about, selecting and
// copying need nothing but the lines concerned. Byte offsets into the whole listing, and
// character offsets, are had from LineMarks, which measures the listing from the top as far as
// they reach.
class ListingText {
  public:
    // A line and a byte offset into its bytes, its break included; a place at the end of a line's
    // break is the next line's start.
    struct Place {
        std::size_t line = 0;
        std::size_t column = 0;
        auto operator<=>(const Place &) const = default;
    };

    ListingText();

    // A new listing clears the selection.
    void assign(std::string bytes);
    void assign(std::shared_ptr<const ListingLines> lines);
    std::string bytes() const { return lines_->text(); }
    std::size_t size() const { return marks_->end().bytes; }

    std::size_t lineCount() const { return lineCount_; }
    // The line's bytes, its break included, and their length without it.
    std::string lineBytes(std::size_t line) const;
    std::size_t lineLength(std::size_t line) const;
    std::u16string shownText(std::size_t line) const;
    Place end() const { return {lineCount_ - 1, lineBytes(lineCount_ - 1).size()}; }

    // Places, and the UTF-16 index in shownText(line) of a place on the line.
    int unitIndex(Place place) const;
    Place placeOfUnit(std::size_t line, int index) const;
    // One character on or back; a line break counts as one character.
    Place next(Place place) const;
    Place previous(Place place) const;

    // Byte offsets into the whole listing.
    Place placeOf(std::size_t offset) const;
    std::size_t offsetOf(Place place) const { return lineStart(place.line) + place.column; }
    std::size_t lineStart(std::size_t line) const { return marks_->startOf(line).bytes; }
    // Where the line's break begins (its end where it has none).
    std::size_t lineEnd(std::size_t line) const { return lineStart(line) + lineLength(line); }
    std::size_t nextLineStart(std::size_t line) const;
    std::size_t lineOf(std::size_t offset) const { return marks_->lineAt(offset, false); }
    int unitIndex(std::size_t line, std::size_t offset) const;
    std::size_t offsetOfUnit(std::size_t line, int index) const;
    std::size_t nextCharacter(std::size_t offset) const { return offsetOf(next(placeOf(offset))); }
    std::size_t previousCharacter(std::size_t offset) const;

    // The shown text as characters: each line's shown text, one character for each break.
    std::size_t characterCount() const { return marks_->end().characters; }
    std::size_t lineStartCharacter(std::size_t line) const;
    std::size_t lineAtCharacter(std::size_t character) const;
    std::size_t characterOf(Place place) const;
    std::size_t characterOf(std::size_t offset) const { return characterOf(placeOf(offset)); }
    std::u16string textBetween(std::size_t from, std::size_t to) const;

    // The selection runs between the anchor and the cursor, in either order; offsets past the
    // end are taken as the end.
    void select(Place anchor, Place cursor);
    void select(std::size_t anchor, std::size_t cursor);
    void moveCursor(Place place, bool keepAnchor);
    void moveCursor(std::size_t offset, bool keepAnchor);
    Place anchorPlace() const { return anchor_; }
    Place cursorPlace() const { return cursor_; }
    Place selectionFrom() const { return std::min(anchor_, cursor_); }
    Place selectionTo() const { return std::max(anchor_, cursor_); }
    bool hasSelection() const { return anchor_ != cursor_; }
    std::size_t anchor() const { return offsetOf(anchor_); }
    std::size_t cursor() const { return offsetOf(cursor_); }
    std::size_t selectionStart() const { return offsetOf(selectionFrom()); }
    std::size_t selectionEnd() const { return offsetOf(selectionTo()); }
    std::size_t selectionLength() const { return selectionEnd() - selectionStart(); }
    std::string selectedBytes() const;

  private:
    std::shared_ptr<const ListingLines> lines_;
    std::unique_ptr<LineMarks> marks_;
    std::size_t lineCount_ = 1;
    struct CachedLine {
        std::size_t line = static_cast<std::size_t>(-1);
        std::string bytes;
    };
    mutable CachedLine cache_[8];
    mutable std::size_t nextSlot_ = 0;
    Place anchor_;
    Place cursor_;
};

} // namespace lexfold::listing
