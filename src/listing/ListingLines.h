// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lexfold::listing {

// The lines of a listing, however they are had: from a text held whole, or made on demand from
// the entries (EntryLines). A line ends at LF; its break (LF or CR LF) belongs to it, and the
// listing's last line has none.
class ListingLines {
  public:
    virtual ~ListingLines() = default;
    virtual std::size_t lineCount() const = 0;
    // Lines [from, to) one after another, each with its break; `to` past the end is the end.
    virtual std::string lines(std::size_t from, std::size_t to) const = 0;
    // The whole listing.
    virtual std::string text() const = 0;
};

// A listing held whole, its lines found in one pass.
class TextLines final : public ListingLines {
  public:
    explicit TextLines(std::string bytes);
    std::size_t lineCount() const override { return starts_.size(); }
    std::string lines(std::size_t from, std::size_t to) const override;
    std::string text() const override { return bytes_; }

  private:
    std::string bytes_;
    std::vector<std::size_t> starts_;
};

} // namespace lexfold::listing
