// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ListingView.h"

#include "ui/Bytes.h"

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

// Lines are laid out from text_.shownText() as UTF-16, so layout positions are unit indices that
// unitIndex() and offsetOfUnit() turn into text offsets and back.
ListingView::ListingView(QWidget *parent)
    : QAbstractScrollArea(parent), layouts_([this](std::size_t line) {
          return QString::fromStdU16String(text_.shownText(line));
      })
{
    // Lines wrap at the viewport's width, so there is never anything to scroll sideways.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The bar counts whole lines: dragging it puts that line's first row at the top.
    // settingScrollBar_ keeps the range and value set by updateScrollBar() from coming back here.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (settingScrollBar_) {
            return;
        }
        topLine_ = static_cast<std::size_t>(std::max(0, value));
        topRow_ = 0;
        clampScroll();
        viewport()->update();
    });
}

ListingView::~ListingView() = default;

void ListingView::setListing(std::string listing)
{
    text_.assign(std::move(listing));
    replaced();
}

void ListingView::setListing(listing::ListingText text)
{
    text_ = std::move(text);
    replaced();
}

void ListingView::replaced()
{
    layouts_.clear();
    // The selection-presence signal goes out only if a selection was reported before.
    const bool had = hadSelection_;
    hadSelection_ = false;
    // A goalX_ of -1 means no remembered column; the next vertical move takes it from the cursor.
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
    // Never under 10 pixels, so even a collapsed viewport wraps at a positive width.
    return std::max(10, viewport()->width() - 2 * kMargin);
}

QTextLayout &ListingView::layoutOf(std::size_t line)
{
    return layouts_.of(line, font(), textWidth());
}

// The same walk as LineLayouts::step, over text_'s line count and the view's own font and width.
bool ListingView::stepRow(RowPlace &at, int direction)
{
    if (direction > 0) {
        if (at.row + 1 < layoutOf(at.line).lineCount()) {
            ++at.row;
        } else if (at.line + 1 < text_.lineCount()) {
            at = {at.line + 1, 0};
        } else {
            return false;
        }
    } else if (at.row > 0) {
        --at.row;
    } else if (at.line > 0) {
        --at.line;
        at.row = std::max(0, layoutOf(at.line).lineCount() - 1);
    } else {
        return false;
    }
    return true;
}

qreal ListingView::topY()
{
    QTextLayout &top = layoutOf(topLine_);
    // The negative of the top row's y inside its line: drawing the top line at this y puts row
    // topRow_ at the viewport's top. topRow_ is clamped in case the line now wraps into fewer
    // rows.
    return -top.lineAt(std::min(topRow_, std::max(0, top.lineCount() - 1))).y();
}

int ListingView::farBelow() const
{
    // The distance within which ensureCursorVisible() still counts rows; beyond it, it jumps
    // straight to the cursor.
    return 4 * viewport()->height() + 100;
}

void ListingView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QPalette pal = palette();
    const std::size_t selFrom = text_.selectionStart();
    const std::size_t selTo = text_.selectionEnd();
    // The caret shows only with focus and no selection; the focus handlers repaint so it appears
    // and disappears.
    const bool caret = hasFocus() && selFrom == selTo;
    qreal y = topY();
    // Drawing stops at the first line that begins below the viewport, so only visible lines are
    // laid out.
    for (std::size_t line = topLine_; line < text_.lineCount() && y < viewport()->height();
         ++line) {
        QTextLayout &layout = layoutOf(line);
        QList<QTextLayout::FormatRange> selections;
        const std::size_t start = text_.lineStart(line);
        const std::size_t next = text_.nextLineStart(line);
        if (selFrom < next && selTo > start) {
            QTextLayout::FormatRange range;
            // Offsets become layout positions, clipped to this line: a selection from 10 to 50
            // over a line spanning 20 to 40 highlights the whole line.
            range.start = text_.unitIndex(line, std::max(selFrom, start));
            range.length = text_.unitIndex(line, std::min(selTo, next)) - range.start;
            if (selTo > text_.lineEnd(line) && line + 1 < text_.lineCount()) {
                range.length += 1; // the selected line break shows as a selected space
            }
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            selections.append(range);
        }
        layout.draw(&painter, QPointF(kMargin, y), selections);
        if (caret && text_.cursor() >= start &&
            (text_.cursor() < next || line + 1 == text_.lineCount())) {
            layout.drawCursor(&painter, QPointF(kMargin, y), text_.unitIndex(line, text_.cursor()));
        }
        y += layout.boundingRect().height();
    }
}

void ListingView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width rewraps every line, so the top may now lie past the furthest allowed.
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
    qreal y = topY();
    // A point above the view maps to the top line's start, so a drag upward reaches the first
    // visible offset.
    if (point.y() < 0) {
        return text_.lineStart(topLine_);
    }
    for (std::size_t line = topLine_; line < text_.lineCount(); ++line) {
        QTextLayout &layout = layoutOf(line);
        const qreal height = layout.boundingRect().height();
        // The last line takes any point below the text, so a click there lands in its last row.
        if (point.y() < y + height || line + 1 == text_.lineCount()) {
            for (int r = 0; r < layout.lineCount(); ++r) {
                const QTextLine row = layout.lineAt(r);
                if (point.y() < y + row.y() + row.height() || r + 1 == layout.lineCount()) {
                    return text_.offsetOfUnit(line, row.xToCursor(point.x() - kMargin));
                }
            }
            return text_.lineEnd(line);
        }
        y += height;
        // Gives up 1000 pixels below the viewport with that line's end, so a distant point does
        // not lay out the rest of the listing.
        if (y > viewport()->height() + 1000) {
            return text_.lineEnd(line);
        }
    }
    return text_.size();
}

void ListingView::select(std::size_t anchor, std::size_t cursor)
{
    text_.select(anchor, cursor);
    selectionChanged();
}

void ListingView::selectionChanged()
{
    viewport()->update();
    // Presence is signalled only when it flips, not on every cursor move.
    const bool has = text_.anchor() != text_.cursor();
    if (has != hadSelection_) {
        hadSelection_ = has;
        emit selectionPresenceChanged(has);
    }
}

void ListingView::moveCursor(std::size_t offset, bool keepAnchor)
{
    text_.moveCursor(offset, keepAnchor);
    ensureCursorVisible();
    selectionChanged();
}

void ListingView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    text_.moveCursor(offsetAt(event->position().toPoint()),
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
    // Dragging above or below the view scrolls one row per move event.
    if (p.y() < 0) {
        scrollRows(-1);
    } else if (p.y() > viewport()->height()) {
        scrollRows(1);
    }
    text_.moveCursor(offsetAt(p), true);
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
    const std::size_t line = text_.lineOf(offsetAt(event->position().toPoint()));
    select(text_.lineStart(line), text_.lineEnd(line));
}

std::size_t ListingView::verticalMove(int rows)
{
    std::size_t line = text_.lineOf(text_.cursor());
    QTextLayout *layout = &layoutOf(line);
    int index = text_.unitIndex(line, text_.cursor());
    int row = layout->lineForTextPosition(index).lineNumber();
    // An invalid line reports -1, and the last row is taken then.
    if (row < 0) {
        row = layout->lineCount() - 1;
    }
    // The column is taken at the first of a run of vertical moves, so Down through a short line
    // returns to the original x on the next long one.
    if (goalX_ < 0) {
        goalX_ = layout->lineAt(std::max(0, row)).cursorToX(index);
    }
    RowPlace at{line, std::max(0, row)};
    for (; rows != 0; rows += rows > 0 ? -1 : 1) {
        if (!stepRow(at, rows)) {
            // Running out of rows goes to the end of the text when moving down, or to its start
            // when moving up.
            return rows > 0 ? text_.size() : 0;
        }
    }
    return text_.offsetOfUnit(at.line, layoutOf(at.line).lineAt(at.row).xToCursor(goalX_));
}

void ListingView::keyPressEvent(QKeyEvent *event)
{
    using K = QKeySequence;
    // Rows of the font's height that fit, less one, and at least one: a 300-pixel view with
    // 20-pixel rows pages 14 rows.
    const int page = std::max(1, viewport()->height() / std::max(1, fontMetrics().height()) - 1);
    const std::size_t cursor = text_.cursor();
    const std::size_t line = text_.lineOf(cursor);
    struct Move {
        K::StandardKey move;
        K::StandardKey select;
        bool vertical; // keeps the column the cursor came from
        std::function<std::size_t()> target;
    };
    const Move moves[] = {
        {K::MoveToNextChar, K::SelectNextChar, false, [&] { return text_.nextCharacter(cursor); }},
        {K::MoveToPreviousChar, K::SelectPreviousChar, false,
         [&] { return text_.previousCharacter(cursor); }},
        {K::MoveToNextLine, K::SelectNextLine, true, [&] { return verticalMove(1); }},
        {K::MoveToPreviousLine, K::SelectPreviousLine, true, [&] { return verticalMove(-1); }},
        {K::MoveToNextPage, K::SelectNextPage, true, [&] { return verticalMove(page); }},
        {K::MoveToPreviousPage, K::SelectPreviousPage, true, [&] { return verticalMove(-page); }},
        {K::MoveToStartOfLine, K::SelectStartOfLine, false, [&] { return text_.lineStart(line); }},
        {K::MoveToEndOfLine, K::SelectEndOfLine, false, [&] { return text_.lineEnd(line); }},
        {K::MoveToStartOfDocument, K::SelectStartOfDocument, false, [] { return std::size_t{0}; }},
        {K::MoveToEndOfDocument, K::SelectEndOfDocument, false, [&] { return text_.size(); }},
    };
    for (const Move &m : moves) {
        // Each move key and its select form share a target; only the select form keeps the anchor
        // and so extends the selection.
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
        // Copy with nothing selected does nothing, and the key is still taken.
        if (selectionLength() > 0) {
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
    // Division truncates toward zero, so negative partial turns are kept as well: -200 gives one
    // step and leaves -80.
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    if (steps != 0) {
        // Turning the wheel away from the user (positive) scrolls toward the start, by the
        // platform's lines per notch.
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
    // Stops early at either end of the text.
    for (; rows != 0 && stepRow(top, rows); rows += rows > 0 ? -1 : 1) {
    }
    topLine_ = top.line;
    topRow_ = top.row;
    clampScroll();
    updateScrollBar();
    viewport()->update();
}

// The last screen is full: the top may go no further down than where the last line's last row
// sits at the bottom. Only the lines of that last screen are laid out to find it.
std::pair<std::size_t, int> ListingView::furthestTop()
{
    const qreal height = viewport()->height();
    qreal filled = 0;
    // Mirrors LineLayouts::furthestTop over the viewport's height and the view's font and width.
    for (std::size_t line = text_.lineCount() - 1;; --line) {
        QTextLayout &layout = layoutOf(line);
        for (int r = layout.lineCount() - 1; r >= 0; --r) {
            filled += layout.lineAt(r).height();
            if (filled > height) {
                // Row r no longer fits: the top is the row after it.
                if (r + 1 < layout.lineCount()) {
                    return {line, r + 1};
                }
                if (line + 1 < text_.lineCount()) {
                    return {line + 1, 0};
                }
                return {line, r}; // a view lower than the last row shows that row
            }
        }
        if (line == 0) {
            return {0, 0};
        }
    }
}

void ListingView::clampScroll()
{
    const auto [line, row] = furthestTop();
    // Only a top past the furthest is moved back; a top above it stays where it is.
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
    // The bar runs from 0 to the furthest top line, both limited to int's range.
    bar->setRange(0, static_cast<int>(std::min<std::size_t>(maxLine, 0x7fffffff)));
    bar->setPageStep(lines);
    bar->setSingleStep(1);
    bar->setValue(static_cast<int>(std::min<std::size_t>(topLine_, 0x7fffffff)));
    settingScrollBar_ = false;
}

void ListingView::ensureCursorVisible()
{
    const std::size_t line = text_.lineOf(text_.cursor());
    QTextLayout &layout = layoutOf(line);
    int row = layout.lineForTextPosition(text_.unitIndex(line, text_.cursor())).lineNumber();
    row = std::max(0, row);
    // A cursor above the view becomes the new top row; no clamp is needed, since it lies above the
    // current top and so above the furthest.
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
        // Checked once per line, so a single very tall line can carry y far past farBelow() before
        // the walk stops.
        if (y > farBelow()) {
            break; // far below: jump rather than walk
        }
    }
    if (y > viewport()->height()) {
        // Far below, the cursor's row becomes the top, and clampScroll() pulls it back up if the
        // text ends first.
        if (y > farBelow()) {
            topLine_ = line;
            topRow_ = row;
            clampScroll();
            updateScrollBar();
            viewport()->update();
            return;
        }
        // Counts the rows from the top whose heights cover the overflow: with 20-high rows and the
        // cursor's row ending 30 pixels below the view, two rows scroll.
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
