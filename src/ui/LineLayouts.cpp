// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/LineLayouts.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace lexfold::ui {

namespace {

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
    auto layout = std::make_unique<QTextLayout>(text_(line), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(8 * QFontMetricsF(font_).horizontalAdvance(QLatin1Char(' ')));
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(width_);
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    layout->endLayout();
    return *layouts_.emplace(line, std::move(layout)).first->second;
}

} // namespace lexfold::ui
