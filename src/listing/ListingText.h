// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/ListingLines.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace lexfold::listing {

// The listing as the output area holds it: its lines, had from a ListingLines as they are asked
// for, and a selection as byte offsets. A line ends at LF or CR LF; a lone CR is part of its line.
// What a line shows is its bytes read as UTF-8, in UTF-16 units as a text layout takes them: a
// byte that is not UTF-8 shows as U+FFFD, a control character other than tab as its control
// picture. Copying takes the bytes themselves, line breaks and all.
//
// Where a line starts, in bytes and in shown characters (a line break counting as one), is found
// from marks kept every kMarkLines lines: they are made from the top down as far as an offset
// asked for, once per listing, so a listing that is only looked at near its top is never
// measured whole.
class ListingText {
  public:
    ListingText();

    // A new listing clears the selection.
    void assign(std::string bytes);
    void assign(std::shared_ptr<const ListingLines> lines);
    std::string bytes() const { return lines_->text(); }
    std::size_t size() const;

    std::size_t lineCount() const { return lineCount_; }
    std::size_t lineStart(std::size_t line) const;
    // Where the line's break begins (its end where it has none).
    std::size_t lineEnd(std::size_t line) const;
    std::size_t nextLineStart(std::size_t line) const;
    std::size_t lineOf(std::size_t offset) const;
    // The line's bytes, its break included.
    std::string lineBytes(std::size_t line) const;

    std::u16string shownText(std::size_t line) const;
    // The UTF-16 index in shownText(line) of a byte offset within the line, and back.
    int unitIndex(std::size_t line, std::size_t offset) const;
    std::size_t offsetOfUnit(std::size_t line, int index) const;

    // The shown text as characters: each line's shown text, one character for each break.
    std::size_t characterCount() const;
    std::size_t lineStartCharacter(std::size_t line) const;
    std::size_t lineAtCharacter(std::size_t character) const;
    std::size_t characterOf(std::size_t offset) const;
    std::u16string textBetween(std::size_t from, std::size_t to) const;

    // One character on or back; a line break counts as one character.
    std::size_t nextCharacter(std::size_t offset) const;
    std::size_t previousCharacter(std::size_t offset) const;

    // The selection runs between the anchor and the cursor, in either order; offsets past the
    // end are taken as the end.
    void select(std::size_t anchor, std::size_t cursor);
    void moveCursor(std::size_t offset, bool keepAnchor);
    std::size_t anchor() const { return anchor_; }
    std::size_t cursor() const { return cursor_; }
    std::size_t selectionStart() const { return std::min(anchor_, cursor_); }
    std::size_t selectionEnd() const { return std::max(anchor_, cursor_); }
    std::size_t selectionLength() const { return selectionEnd() - selectionStart(); }
    std::string selectedBytes() const;

    static constexpr std::size_t kMarkLines = 128;

  private:
    struct Mark {
        std::size_t bytes = 0;
        std::size_t characters = 0;
    };
    // Makes the next marks; false once the whole listing is measured.
    bool extendMarks() const;
    // Where `line` starts, from the mark before it.
    Mark startOf(std::size_t line) const;
    // The line holding byte offset (or character, with `characters`) `at`.
    std::size_t lineAt(std::size_t at, bool characters) const;
    std::size_t clampOffset(std::size_t offset) const;

    std::shared_ptr<const ListingLines> lines_;
    std::size_t lineCount_ = 1;
    mutable std::vector<Mark> marks_; // marks_[i]: where line i * kMarkLines starts
    mutable Mark end_;
    mutable bool measured_ = false;
    struct CachedLine {
        std::size_t line = static_cast<std::size_t>(-1);
        std::string bytes;
    };
    mutable CachedLine cache_[8];
    mutable std::size_t nextSlot_ = 0;
    mutable std::size_t startLine_ = static_cast<std::size_t>(-1);
    mutable Mark start_;
    std::size_t anchor_ = 0;
    std::size_t cursor_ = 0;
};

} // namespace lexfold::listing
