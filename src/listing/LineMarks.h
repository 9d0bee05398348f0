// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/ListingLines.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace lexfold::listing {

// Where the lines of a listing start, in bytes and in shown characters (a line break counting as
// one), from marks kept every kLines lines. They are made from the top down as far as an offset
// asked for, once per listing, so a listing that is only looked at near its top is never
// measured whole.
class LineMarks {
  public:
    static constexpr std::size_t kLines = 128;

    struct Mark {
        std::size_t bytes = 0;
        std::size_t characters = 0;
    };

    explicit LineMarks(std::shared_ptr<const ListingLines> lines);

    // Where `line` starts.
    Mark startOf(std::size_t line) const;
    // The last line starting at or before byte offset (or character, with `characters`) `at`.
    std::size_t lineAt(std::size_t at, bool characters) const;
    // The whole listing's size.
    Mark end() const;
    // `offset`, or the end where it lies past it; measures no further than the offset.
    std::size_t clamp(std::size_t offset) const;

  private:
    // Makes the next marks; false once the whole listing is measured.
    bool extend() const;

    std::shared_ptr<const ListingLines> lines_;
    std::size_t lineCount_;
    mutable std::vector<Mark> marks_; // marks_[i]: where line i * kLines starts
    mutable Mark end_;
    mutable bool measured_ = false;
    mutable std::size_t startLine_ = static_cast<std::size_t>(-1);
    mutable Mark start_;
};

} // namespace lexfold::listing
