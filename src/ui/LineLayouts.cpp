// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/LineLayouts.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

namespace lexfold::ui {

namespace {

// Once this many layouts are kept, the next new line clears them all rather than evicting them one
// at a time.
constexpr std::size_t kCacheLimit = 4000;

} // namespace

LineLayouts::LineLayouts(LineText text) : text_(std::move(text)) {}

LineLayouts::~LineLayouts() = default;

void LineLayouts::clear()
{
    layouts_.clear();
}

QTextLayout &LineLayouts::of(std::size_t line, const QFont &font, int width)
{
    if (width != width_ || font != font_) {
        font_ = font;
        width_ = width;
        layouts_.clear();
    }
    auto it = layouts_.find(line);
    if (it != layouts_.end()) {
        return *it->second;
    }
    if (layouts_.size() >= kCacheLimit) {
        layouts_.clear();
    }
    // The line's text is fetched through the callback only when it is not in the cache.
    auto layout = std::make_unique<QTextLayout>(text_(line), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab stops every eight spaces of the font: with a 7-pixel space they fall at 56, 112 and so
    // on.
    option.setTabStopDistance(8 * QFontMetricsF(font_).horizontalAdvance(QLatin1Char(' ')));
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    // Rows are stacked downward from y 0 inside the layout; callers add the line's own offset in
    // the view.
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(width_);
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    layout->endLayout();
    // The key cannot be present here: it was just looked up and missed, and the map has only been
    // cleared since.
    return *layouts_.emplace(line, std::move(layout)).first->second;
}

bool LineLayouts::step(RowPlace &at, int direction, std::size_t lines, const QFont &font, int width)
{
    if (direction > 0) {
        if (at.row + 1 < of(at.line, font, width).lineCount()) {
            ++at.row;
        } else if (at.line + 1 < lines) {
            at = {at.line + 1, 0};
        } else {
            return false;
        }
    } else if (at.row > 0) {
        --at.row;
    } else if (at.line > 0) {
        --at.line;
        // Moving up into the previous line lands on its last row; the max gives row 0 for a line
        // laid out with no rows.
        at.row = std::max(0, of(at.line, font, width).lineCount() - 1);
    } else {
        return false;
    }
    return true;
}

LineLayouts::RowPlace LineLayouts::furthestTop(std::size_t lines, qreal height, const QFont &font,
                                               int width)
{
    qreal filled = 0;
    // Adds row heights upward from the last row until they overflow the view: with a 100-high view
    // and 20-high rows, the sixth row from the bottom brings the total to 120, so the top is the
    // row after it, five rows up. Expects lines to be at least 1.
    for (std::size_t line = lines - 1;; --line) {
        QTextLayout &layout = of(line, font, width);
        for (int r = layout.lineCount() - 1; r >= 0; --r) {
            filled += layout.lineAt(r).height();
            if (filled > height) {
                // Row r no longer fits: the top is the row after it.
                if (r + 1 < layout.lineCount()) {
                    return {line, r + 1};
                }
                if (line + 1 < lines) {
                    return {line + 1, 0};
                }
                return {line, r}; // a view lower than the last row shows that row
            }
        }
        if (line == 0) {
            // The whole text fits in the view, so the top is the first row.
            return {0, 0};
        }
    }
}

} // namespace lexfold::ui
