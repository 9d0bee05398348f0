// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ListingView.h"

#include "platform/CaseFold.h"
#include "ui/Bytes.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <cstring>

namespace lexfold::ui {

namespace {

constexpr int kMargin = 4;
constexpr std::size_t kLayoutCacheLimit = 4000;

// One decoded step: how many bytes it takes and how many UTF-16 units it shows as.
struct Step {
    std::size_t bytes;
    int units;
    char32_t shown;
};

Step stepAt(const std::string &s, std::size_t i, std::size_t end)
{
    std::size_t next = i;
    char32_t cp = platform::decodeUtf8(std::string_view(s.data(), end), next);
    if (cp >= platform::kStrayByte) {
        return {1, 1, 0xFFFD};
    }
    if (cp < 0x20 && cp != '\t') {
        cp += 0x2400; // control pictures
    } else if (cp == 0x7F) {
        cp = 0x2421;
    }
    return {next - i, cp >= 0x10000 ? 2 : 1, cp};
}

} // namespace

ListingView::ListingView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    lineStarts_.assign(1, 0);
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
    listing_ = std::move(listing);
    lineStarts_.clear();
    lineStarts_.push_back(0);
    const char *bytes = listing_.data();
    const std::size_t size = listing_.size();
    for (const char *p = bytes;
         (p = static_cast<const char *>(
              std::memchr(p, '\n', size - static_cast<std::size_t>(p - bytes)))) != nullptr;) {
        ++p;
        lineStarts_.push_back(static_cast<std::size_t>(p - bytes));
    }
    layouts_.clear();
    const bool had = hadSelection_;
    anchor_ = cursor_ = 0;
    hadSelection_ = false;
    goalX_ = -1;
    // The view stays where it was, as far as the new listing reaches.
    topLine_ = std::min(topLine_, lineStarts_.size() - 1);
    topRow_ = 0;
    clampScroll();
    updateScrollBar();
    viewport()->update();
    if (had) {
        emit selectionPresenceChanged(false);
    }
    emit listingChanged();
}

std::size_t ListingView::lineOf(std::size_t offset) const
{
    const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<std::size_t>(it - lineStarts_.begin()) - 1;
}

std::size_t ListingView::nextLineStart(std::size_t line) const
{
    return line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : listing_.size();
}

std::size_t ListingView::lineEnd(std::size_t line) const
{
    std::size_t end = nextLineStart(line);
    if (line + 1 < lineStarts_.size()) {
        --end; // the LF
        if (end > lineStarts_[line] && listing_[end - 1] == '\r') {
            --end;
        }
    }
    return end;
}

QString ListingView::shownText(std::size_t line) const
{
    const std::size_t end = lineEnd(line);
    QString text;
    text.reserve(static_cast<qsizetype>(end - lineStarts_[line]));
    for (std::size_t i = lineStarts_[line]; i < end;) {
        const Step s = stepAt(listing_, i, end);
        if (s.units == 2) {
            text.append(QChar::highSurrogate(s.shown));
            text.append(QChar::lowSurrogate(s.shown));
        } else {
            text.append(QChar(static_cast<char16_t>(s.shown)));
        }
        i += s.bytes;
    }
    return text;
}

int ListingView::charIndex(std::size_t line, std::size_t offset) const
{
    const std::size_t end = std::min(offset, lineEnd(line));
    int units = 0;
    for (std::size_t i = lineStarts_[line]; i < end;) {
        const Step s = stepAt(listing_, i, lineEnd(line));
        units += s.units;
        i += s.bytes;
    }
    return units;
}

std::size_t ListingView::offsetOf(std::size_t line, int index) const
{
    const std::size_t end = lineEnd(line);
    std::size_t i = lineStarts_[line];
    while (index > 0 && i < end) {
        const Step s = stepAt(listing_, i, end);
        index -= s.units;
        i += s.bytes;
    }
    return i;
}

int ListingView::textWidth() const
{
    return std::max(10, viewport()->width() - 2 * kMargin);
}

QTextLayout &ListingView::layoutOf(std::size_t line)
{
    auto it = layouts_.find(line);
    if (it != layouts_.end()) {
        return *it->second;
    }
    if (layouts_.size() >= kLayoutCacheLimit) {
        layouts_.clear();
    }
    auto layout = std::make_unique<QTextLayout>(shownText(line), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(textWidth());
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    layout->endLayout();
    return *layouts_.emplace(line, std::move(layout)).first->second;
}

void ListingView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const QPalette pal = palette();
    const std::size_t selFrom = selectionStart();
    const std::size_t selTo = std::max(anchor_, cursor_);
    const bool caret = hasFocus() && selFrom == selTo;
    QTextLayout &top = layoutOf(topLine_);
    qreal y = -top.lineAt(std::min(topRow_, std::max(0, top.lineCount() - 1))).y();
    for (std::size_t line = topLine_; line < lineStarts_.size() && y < viewport()->height();
         ++line) {
        QTextLayout &layout = layoutOf(line);
        QList<QTextLayout::FormatRange> selections;
        const std::size_t start = lineStarts_[line];
        const std::size_t next = nextLineStart(line);
        if (selFrom < next && selTo > start) {
            QTextLayout::FormatRange range;
            range.start = charIndex(line, std::max(selFrom, start));
            range.length = charIndex(line, std::min(selTo, next)) - range.start;
            if (selTo > lineEnd(line) && line + 1 < lineStarts_.size()) {
                range.length += 1; // the selected line break shows as a selected space
            }
            range.format.setBackground(pal.brush(QPalette::Highlight));
            range.format.setForeground(pal.brush(QPalette::HighlightedText));
            selections.append(range);
        }
        layout.draw(&painter, QPointF(kMargin, y), selections);
        if (caret && cursor_ >= start && (cursor_ < next || line + 1 == lineStarts_.size())) {
            layout.drawCursor(&painter, QPointF(kMargin, y), charIndex(line, cursor_));
        }
        y += layout.boundingRect().height();
    }
}

void ListingView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layouts_.clear();
    clampScroll();
    updateScrollBar();
}

void ListingView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        layouts_.clear();
        clampScroll();
    }
    QAbstractScrollArea::changeEvent(event);
}

std::size_t ListingView::offsetAt(QPoint point)
{
    QTextLayout &top = layoutOf(topLine_);
    qreal y = -top.lineAt(std::min(topRow_, std::max(0, top.lineCount() - 1))).y();
    if (point.y() < 0) {
        return lineStarts_[topLine_];
    }
    for (std::size_t line = topLine_; line < lineStarts_.size(); ++line) {
        QTextLayout &layout = layoutOf(line);
        const qreal height = layout.boundingRect().height();
        if (point.y() < y + height || line + 1 == lineStarts_.size()) {
            for (int r = 0; r < layout.lineCount(); ++r) {
                const QTextLine row = layout.lineAt(r);
                if (point.y() < y + row.y() + row.height() || r + 1 == layout.lineCount()) {
                    return offsetOf(line, row.xToCursor(point.x() - kMargin));
                }
            }
            return lineEnd(line);
        }
        y += height;
        if (y > viewport()->height() + 1000) {
            return lineEnd(line);
        }
    }
    return listing_.size();
}

void ListingView::select(std::size_t anchor, std::size_t cursor)
{
    anchor_ = std::min(anchor, listing_.size());
    cursor_ = std::min(cursor, listing_.size());
    selectionChanged();
}

void ListingView::selectAll()
{
    select(0, listing_.size());
}

void ListingView::clearSelection()
{
    select(cursor_, cursor_);
}

std::string ListingView::selectedListing() const
{
    return listing_.substr(selectionStart(), selectionLength());
}

std::size_t ListingView::selectionLength() const
{
    return std::max(anchor_, cursor_) - selectionStart();
}

void ListingView::selectionChanged()
{
    viewport()->update();
    const bool has = anchor_ != cursor_;
    if (has != hadSelection_) {
        hadSelection_ = has;
        emit selectionPresenceChanged(has);
    }
}

void ListingView::moveCursor(std::size_t offset, bool keepAnchor)
{
    cursor_ = std::min(offset, listing_.size());
    if (!keepAnchor) {
        anchor_ = cursor_;
    }
    ensureCursorVisible();
    selectionChanged();
}

void ListingView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const std::size_t at = offsetAt(event->position().toPoint());
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    cursor_ = at;
    if (!extend) {
        anchor_ = at;
    }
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
    cursor_ = offsetAt(p);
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
    const std::size_t line = lineOf(offsetAt(event->position().toPoint()));
    select(lineStarts_[line], lineEnd(line));
}

std::size_t ListingView::verticalMove(int rows)
{
    std::size_t line = lineOf(cursor_);
    QTextLayout *layout = &layoutOf(line);
    int index = charIndex(line, cursor_);
    int row = layout->lineForTextPosition(index).lineNumber();
    if (row < 0) {
        row = layout->lineCount() - 1;
    }
    if (goalX_ < 0) {
        goalX_ = layout->lineAt(std::max(0, row)).cursorToX(index);
    }
    while (rows > 0) {
        if (row + 1 < layout->lineCount()) {
            ++row;
        } else if (line + 1 < lineStarts_.size()) {
            layout = &layoutOf(++line);
            row = 0;
        } else {
            return listing_.size();
        }
        --rows;
    }
    while (rows < 0) {
        if (row > 0) {
            --row;
        } else if (line > 0) {
            layout = &layoutOf(--line);
            row = layout->lineCount() - 1;
        } else {
            return 0;
        }
        ++rows;
    }
    return offsetOf(line, layout->lineAt(std::max(0, row)).xToCursor(goalX_));
}

void ListingView::keyPressEvent(QKeyEvent *event)
{
    const int page = std::max(1, viewport()->height() / std::max(1, fontMetrics().height()) - 1);
    struct Move {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
    };
    const std::size_t line = lineOf(cursor_);
    auto next = [this]() -> std::size_t {
        if (cursor_ >= listing_.size()) {
            return cursor_;
        }
        const std::size_t l = lineOf(cursor_);
        if (cursor_ >= lineEnd(l)) {
            return nextLineStart(l);
        }
        return cursor_ + stepAt(listing_, cursor_, lineEnd(l)).bytes;
    };
    auto previous = [this]() -> std::size_t {
        if (cursor_ == 0) {
            return 0;
        }
        const std::size_t l = lineOf(cursor_);
        if (cursor_ == lineStarts_[l]) {
            return lineEnd(l - 1);
        }
        std::size_t i = lineStarts_[l];
        std::size_t last = i;
        while (i < cursor_) {
            last = i;
            i += stepAt(listing_, i, lineEnd(l)).bytes;
        }
        return last;
    };
    const std::pair<Move, std::function<std::size_t()>> moves[] = {
        {{QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar}, next},
        {{QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar}, previous},
        {{QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine},
         [this] { return verticalMove(1); }},
        {{QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine},
         [this] { return verticalMove(-1); }},
        {{QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage},
         [this, page] { return verticalMove(page); }},
        {{QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage},
         [this, page] { return verticalMove(-page); }},
        {{QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine},
         [this, line] { return lineStarts_[line]; }},
        {{QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine},
         [this, line] { return lineEnd(line); }},
        {{QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument},
         [] { return std::size_t{0}; }},
        {{QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument},
         [this] { return listing_.size(); }},
    };
    for (const auto &[keys, target] : moves) {
        const bool vertical = keys.move == QKeySequence::MoveToNextLine ||
                              keys.move == QKeySequence::MoveToPreviousLine ||
                              keys.move == QKeySequence::MoveToNextPage ||
                              keys.move == QKeySequence::MoveToPreviousPage;
        if (event->matches(keys.move) || event->matches(keys.select)) {
            if (!vertical) {
                goalX_ = -1;
            }
            moveCursor(target(), event->matches(keys.select));
            return;
        }
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    if (event == QKeySequence::Copy) {
        if (selectionLength() > 0) {
            copyToClipboard(selectedListing());
        }
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void ListingView::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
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
    while (rows > 0) {
        if (topRow_ + 1 < layoutOf(topLine_).lineCount()) {
            ++topRow_;
        } else if (topLine_ + 1 < lineStarts_.size()) {
            ++topLine_;
            topRow_ = 0;
        } else {
            break;
        }
        --rows;
    }
    while (rows < 0) {
        if (topRow_ > 0) {
            --topRow_;
        } else if (topLine_ > 0) {
            --topLine_;
            topRow_ = std::max(0, layoutOf(topLine_).lineCount() - 1);
        } else {
            break;
        }
        ++rows;
    }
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
    for (std::size_t line = lineStarts_.size() - 1;; --line) {
        QTextLayout &layout = layoutOf(line);
        for (int r = layout.lineCount() - 1; r >= 0; --r) {
            filled += layout.lineAt(r).height();
            if (filled > height) {
                // Row r no longer fits: the top is the row after it.
                if (r + 1 < layout.lineCount()) {
                    return {line, r + 1};
                }
                if (line + 1 < lineStarts_.size()) {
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
    const std::size_t line = lineOf(cursor_);
    QTextLayout &layout = layoutOf(line);
    int row = layout.lineForTextPosition(charIndex(line, cursor_)).lineNumber();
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
        if (y > 4 * viewport()->height() + 100) {
            break; // far below: jump rather than walk
        }
    }
    if (y > viewport()->height()) {
        if (y > 4 * viewport()->height() + 100) {
            topLine_ = line;
            topRow_ = row;
            clampScroll();
            updateScrollBar();
            viewport()->update();
            return;
        }
        int excess = 0;
        qreal over = y - viewport()->height();
        std::size_t l = topLine_;
        int r = topRow_;
        while (over > 0) {
            QTextLayout &lay = layoutOf(l);
            over -= lay.lineAt(r).height();
            ++excess;
            if (r + 1 < lay.lineCount()) {
                ++r;
            } else {
                ++l;
                r = 0;
            }
        }
        scrollRows(excess);
    }
}

} // namespace lexfold::ui
