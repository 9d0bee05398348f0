// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ListingView.h"

#include "ui/Bytes.h"
#include "ui/ListingViewAccessible.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>

namespace lexfold::ui {

// Between the viewport's edges and the text.
constexpr int kMargin = 4;

ListingView::ListingView(QWidget *parent)
    : QAbstractScrollArea(parent), layouts_([this](std::size_t line) {
          return QString::fromStdU16String(text_.shownText(line));
      })
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (settingScrollBar_) {
            return;
        }
        topLine_ = static_cast<std::size_t>(std::max(0, value));
        topRow_ = 0;
        clampScroll();
        viewport()->update();
    });
    makeAccessible(this);
}

ListingView::~ListingView() = default;

void ListingView::setListing(std::string listing)
{
    setListing(std::make_shared<listing::TextLines>(std::move(listing)));
}

void ListingView::setListing(std::shared_ptr<const listing::ListingLines> lines)
{
    text_.assign(std::move(lines));
    layouts_.clear();
    const bool had = hadSelection_;
    hadSelection_ = false;
    goalX_ = -1;
    // The view stays where it was, as far as the new listing reaches.
    topLine_ = std::min(topLine_, text_.lineCount() - 1);
    topRow_ = 0;
    clampScroll();
    updateScrollBar();
    viewport()->update();
    if (had) {
        emit selectionPresenceChanged(false);
    }
    emit listingChanged();
}

int ListingView::textWidth() const
{
    return std::max(10, viewport()->width() - 2 * kMargin);
}

QTextLayout &ListingView::layoutOf(std::size_t line)
{
    return layouts_.of(line, font(), textWidth());
}

qreal ListingView::topY()
{
    QTextLayout &top = layoutOf(topLine_);
    return -top.lineAt(std::min(topRow_, std::max(0, top.lineCount() - 1))).y();
}

int ListingView::farBelow() const
{
    return 4 * viewport()->height() + 100;
}

void ListingView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QPalette pal = palette();
    const Place from = text_.selectionFrom();
    const Place to = text_.selectionTo();
    const bool caret = hasFocus() && from == to;
    qreal y = topY();
    for (std::size_t line = topLine_; line < text_.lineCount() && y < viewport()->height();
         ++line) {
        QTextLayout &layout = layoutOf(line);
        QList<QTextLayout::FormatRange> selections;
        // The lines between the selection's ends are selected whole.
        if (from != to && line >= from.line && line <= to.line) {
            QTextLayout::FormatRange range;
            range.start = line == from.line ? text_.unitIndex(from) : 0;
            range.length =
                (line == to.line ? text_.unitIndex(to) : static_cast<int>(layout.text().size())) -
                range.start;
            if (line + 1 < text_.lineCount() &&
                (line < to.line || to.column > text_.lineLength(line))) {
                range.length += 1; // the selected line break shows as a selected space
            }
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            if (range.length > 0) {
                selections.append(range);
            }
        }
        layout.draw(&painter, QPointF(kMargin, y), selections);
        if (caret && line == from.line) {
            layout.drawCursor(&painter, QPointF(kMargin, y), text_.unitIndex(from));
        }
        y += layout.boundingRect().height();
    }
}

void ListingView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    clampScroll();
    updateScrollBar();
}

void ListingView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        clampScroll();
    }
    QAbstractScrollArea::changeEvent(event);
}

std::size_t ListingView::offsetAt(QPoint point)
{
    return text_.offsetOf(placeAt(point));
}

ListingView::Place ListingView::placeAt(QPoint point)
{
    qreal y = topY();
    if (point.y() < 0) {
        return {topLine_, 0};
    }
    for (std::size_t line = topLine_; line < text_.lineCount(); ++line) {
        QTextLayout &layout = layoutOf(line);
        const qreal height = layout.boundingRect().height();
        if (point.y() < y + height || line + 1 == text_.lineCount()) {
            for (int r = 0; r < layout.lineCount(); ++r) {
                const QTextLine row = layout.lineAt(r);
                if (point.y() < y + row.y() + row.height() || r + 1 == layout.lineCount()) {
                    return text_.placeOfUnit(line, row.xToCursor(point.x() - kMargin));
                }
            }
            return {line, text_.lineLength(line)};
        }
        y += height;
        if (y > viewport()->height() + 1000) {
            return {line, text_.lineLength(line)};
        }
    }
    return text_.end();
}

void ListingView::select(std::size_t anchor, std::size_t cursor)
{
    text_.select(anchor, cursor);
    selectionChanged();
}

void ListingView::selectAll()
{
    text_.select(Place{}, text_.end());
    selectionChanged();
}

void ListingView::clearSelection()
{
    text_.select(text_.cursorPlace(), text_.cursorPlace());
    selectionChanged();
}

void ListingView::selectionChanged()
{
    viewport()->update();
    const bool has = text_.hasSelection();
    if (has != hadSelection_) {
        hadSelection_ = has;
        emit selectionPresenceChanged(has);
    }
    emit cursorMoved();
}

void ListingView::moveCursor(Place place, bool keepAnchor)
{
    text_.moveCursor(place, keepAnchor);
    ensureCursorVisible();
    selectionChanged();
}

void ListingView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    text_.moveCursor(placeAt(event->position().toPoint()),
                     event->modifiers().testFlag(Qt::ShiftModifier));
    dragging_ = true;
    goalX_ = -1;
    selectionChanged();
}

void ListingView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_) {
        return;
    }
    const QPoint p = event->position().toPoint();
    if (p.y() < 0) {
        scrollRows(-1);
    } else if (p.y() > viewport()->height()) {
        scrollRows(1);
    }
    text_.moveCursor(placeAt(p), true);
    selectionChanged();
}

void ListingView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
    }
}

void ListingView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click selects the whole line under the mouse, without its line break.
    const std::size_t line = placeAt(event->position().toPoint()).line;
    text_.select(Place{line, 0}, Place{line, text_.lineLength(line)});
    selectionChanged();
}

ListingView::Place ListingView::verticalMove(int rows)
{
    const std::size_t line = text_.cursorPlace().line;
    QTextLayout *layout = &layoutOf(line);
    const int index = text_.unitIndex(text_.cursorPlace());
    int row = layout->lineForTextPosition(index).lineNumber();
    if (row < 0) {
        row = layout->lineCount() - 1;
    }
    if (goalX_ < 0) {
        goalX_ = layout->lineAt(std::max(0, row)).cursorToX(index);
    }
    RowPlace at{line, std::max(0, row)};
    for (; rows != 0; rows += rows > 0 ? -1 : 1) {
        if (!stepRow(at, rows)) {
            return rows > 0 ? text_.end() : Place{};
        }
    }
    return text_.placeOfUnit(at.line, layoutOf(at.line).lineAt(at.row).xToCursor(goalX_));
}

void ListingView::keyPressEvent(QKeyEvent *event)
{
    using K = QKeySequence;
    const int page = std::max(1, viewport()->height() / std::max(1, fontMetrics().height()) - 1);
    const Place cursor = text_.cursorPlace();
    const std::size_t line = cursor.line;
    struct Move {
        K::StandardKey move;
        K::StandardKey select;
        bool vertical; // keeps the column the cursor came from
        std::function<Place()> target;
    };
    const Move moves[] = {
        {K::MoveToNextChar, K::SelectNextChar, false, [&] { return text_.next(cursor); }},
        {K::MoveToPreviousChar, K::SelectPreviousChar, false,
         [&] { return text_.previous(cursor); }},
        {K::MoveToNextLine, K::SelectNextLine, true, [&] { return verticalMove(1); }},
        {K::MoveToPreviousLine, K::SelectPreviousLine, true, [&] { return verticalMove(-1); }},
        {K::MoveToNextPage, K::SelectNextPage, true, [&] { return verticalMove(page); }},
        {K::MoveToPreviousPage, K::SelectPreviousPage, true, [&] { return verticalMove(-page); }},
        {K::MoveToStartOfLine, K::SelectStartOfLine, false,
         [&] {
             return Place{line, 0};
         }},
        {K::MoveToEndOfLine, K::SelectEndOfLine, false,
         [&] {
             return Place{line, text_.lineLength(line)};
         }},
        {K::MoveToStartOfDocument, K::SelectStartOfDocument, false, [] { return Place{}; }},
        {K::MoveToEndOfDocument, K::SelectEndOfDocument, false, [&] { return text_.end(); }},
    };
    for (const Move &m : moves) {
        if (event->matches(m.move) || event->matches(m.select)) {
            if (!m.vertical) {
                goalX_ = -1;
            }
            moveCursor(m.target(), event->matches(m.select));
            return;
        }
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    if (event == QKeySequence::Copy) {
        if (hasSelection()) {
            copyToClipboard(selectedListing());
        }
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ListingView::wheelEvent(QWheelEvent *event)
{
    // A touchpad turns in small steps: they add up until they make a whole notch of 120.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    if (steps != 0) {
        scrollRows(-steps * QGuiApplication::styleHints()->wheelScrollLines());
    }
    event->accept();
}

void ListingView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ListingView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ListingView::scrollRows(int rows)
{
    RowPlace top{topLine_, topRow_};
    for (; rows != 0 && stepRow(top, rows); rows += rows > 0 ? -1 : 1) {
    }
    topLine_ = top.line;
    topRow_ = top.row;
    clampScroll();
    updateScrollBar();
    viewport()->update();
}

std::pair<std::size_t, int> ListingView::furthestTop()
{
    const LineLayouts::RowPlace top =
        layouts_.furthestTop(text_.lineCount(), viewport()->height(), font(), textWidth());
    return {top.line, top.row};
}

bool ListingView::stepRow(RowPlace &at, int direction)
{
    return layouts_.step(at, direction, text_.lineCount(), font(), textWidth());
}

void ListingView::clampScroll()
{
    const auto [line, row] = furthestTop();
    if (topLine_ > line || (topLine_ == line && topRow_ > row)) {
        topLine_ = line;
        topRow_ = row;
    }
}

void ListingView::updateScrollBar()
{
    const std::size_t maxLine = furthestTop().first;
    settingScrollBar_ = true;
    QScrollBar *bar = verticalScrollBar();
    const int lines = std::max(1, viewport()->height() / std::max(1, fontMetrics().height()));
    bar->setRange(0, static_cast<int>(std::min<std::size_t>(maxLine, 0x7fffffff)));
    bar->setPageStep(lines);
    bar->setSingleStep(1);
    bar->setValue(static_cast<int>(std::min<std::size_t>(topLine_, 0x7fffffff)));
    settingScrollBar_ = false;
}

void ListingView::ensureCursorVisible()
{
    const std::size_t line = text_.cursorPlace().line;
    QTextLayout &layout = layoutOf(line);
    int row = layout.lineForTextPosition(text_.unitIndex(text_.cursorPlace())).lineNumber();
    row = std::max(0, row);
    if (line < topLine_ || (line == topLine_ && row < topRow_)) {
        topLine_ = line;
        topRow_ = row;
        updateScrollBar();
        viewport()->update();
        return;
    }
    // Rows from the top of the view down to the cursor's row, bottom included.
    qreal y = 0;
    int rows = 0;
    for (std::size_t l = topLine_; l <= line; ++l) {
        QTextLayout &lay = layoutOf(l);
        const int from = l == topLine_ ? topRow_ : 0;
        const int to = l == line ? row : lay.lineCount() - 1;
        for (int r = from; r <= to; ++r) {
            y += lay.lineAt(r).height();
            ++rows;
        }
        if (y > farBelow()) {
            break; // far below: jump rather than walk
        }
    }
    if (y > viewport()->height()) {
        if (y > farBelow()) {
            topLine_ = line;
            topRow_ = row;
            clampScroll();
            updateScrollBar();
            viewport()->update();
            return;
        }
        int excess = 0;
        qreal over = y - viewport()->height();
        for (RowPlace at{topLine_, topRow_}; over > 0; stepRow(at, 1)) {
            over -= layoutOf(at.line).lineAt(at.row).height();
            ++excess;
        }
        scrollRows(excess);
    }
}

} // namespace lexfold::ui
