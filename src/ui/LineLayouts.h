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

  private:
    LineText text_;
    QFont font_;
    int width_ = 10;
    std::unordered_map<std::size_t, std::unique_ptr<QTextLayout>> layouts_;
};

} // namespace lexfold::ui
