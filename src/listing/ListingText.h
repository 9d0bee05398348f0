// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace lexfold::listing {

// The listing as the output area holds it: its bytes, where its lines start, and a selection,
// all as byte offsets. A line ends at LF or CR LF; a lone CR is part of its line. What a line
// shows is its bytes read as UTF-8, in UTF-16 units as a text layout takes them: a byte that is
// not UTF-8 shows as U+FFFD, a control character other than tab as its control picture. Copying
// takes the bytes themselves, line breaks and all.
class ListingText {
  public:
    ListingText();

    // Indexes the lines in one pass and clears the selection.
    void assign(std::string bytes);
    const std::string &bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    std::size_t lineCount() const { return lineStarts_.size(); }
    std::size_t lineStart(std::size_t line) const { return lineStarts_[line]; }
    // Where the line's break begins (its end where it has none).
    std::size_t lineEnd(std::size_t line) const;
    std::size_t nextLineStart(std::size_t line) const;
    std::size_t lineOf(std::size_t offset) const;

    std::u16string shownText(std::size_t line) const;
    // The UTF-16 index in shownText(line) of a byte offset within the line, and back.
    int unitIndex(std::size_t line, std::size_t offset) const;
    std::size_t offsetOfUnit(std::size_t line, int index) const;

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

  private:
    std::string bytes_;
    std::vector<std::size_t> lineStarts_;
    std::size_t anchor_ = 0;
    std::size_t cursor_ = 0;
};

} // namespace lexfold::listing
