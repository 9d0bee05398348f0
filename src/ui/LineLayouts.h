// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

#include <functional>
#include <memory>
#include <unordered_map>

class QTextLayout;

namespace lexfold::ui {

// The lines of the output area laid out and wrapped to its width, made as they are first asked
// for and kept for a few thousand lines, so scrolling through a million lines lays out only
// what is shown.
class LineLayouts {
  public:
    // Gives the text that a line shows.
    using LineText = std::function<QString(std::size_t line)>;
    explicit LineLayouts(LineText text);
    ~LineLayouts();

    // The line laid out in `font` and wrapped at `width`; layouts made for another font or
    // width are dropped first.
    QTextLayout &of(std::size_t line, const QFont &font, int width);
    // Forgets every layout, for a new text.
    void clear();

    // A row of a text of `lines` lines: a line and one of the rows it wraps into.
    struct RowPlace {
        std::size_t line;
        int row;
    };
    // Moves one row down (direction > 0) or up; false where there is no row that way.
    bool step(RowPlace &at, int direction, std::size_t lines, const QFont &font, int width);
    // The lowest top that still fills a view `height` high: the last line's last row then
    // sits at the bottom. Only the lines of that last screen are laid out to find it.
    RowPlace furthestTop(std::size_t lines, qreal height, const QFont &font, int width);

  private:
    LineText text_;
    QFont font_;
    int width_ = 10;
    std::unordered_map<std::size_t, std::unique_ptr<QTextLayout>> layouts_;
};

} // namespace lexfold::ui
