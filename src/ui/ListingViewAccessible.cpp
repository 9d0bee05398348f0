// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ListingViewAccessible.h"

#include "ui/ListingView.h"

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <memory>

namespace lexfold::ui {

namespace {

// Change events carry the text that went and came. Up to this many characters they do; a larger
// listing is announced as changed as a whole, so that a rebuild never puts it together just to
// say so: a screen reader then reads what it needs through the text interface.
constexpr std::size_t kAnnouncedCharacters = 1 << 16;

int toInt(std::size_t n)
{
    return static_cast<int>(std::min<std::size_t>(n, INT_MAX));
}

// The output area as a screen reader sees it: a multi-line text that can be read and selected
// but not edited. Offsets are the view's characters; every boundary is found within one line,
// as in a listing no word, sentence or paragraph runs across a line break.
class ListingViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ListingViewAccessible(ListingView *view)
        : QAccessibleWidget(view, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // Selection and cursor.
    void selection(int index, int *start, int *end) const override
    {
        const auto [from, to] = view()->selectionCharacters();
        *start = index == 0 && from != to ? toInt(from) : 0;
        *end = index == 0 && from != to ? toInt(to) : 0;
    }
    int selectionCount() const override
    {
        const auto [from, to] = view()->selectionCharacters();
        return from != to ? 1 : 0;
    }
    // The view moves its cursor in bytes and takes no character offset: it is read, not steered.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return toInt(view()->cursorCharacter()); }
    void setCursorPosition(int) override {}

    // Text.
    using QAccessibleWidget::text;
    QString text(int start, int end) const override
    {
        return view()->textBetween(clamped(start), clamped(end));
    }
    int characterCount() const override { return toInt(view()->characterCount()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                         int *end) const override
    {
        const auto [from, to] = segmentAt(offset, type);
        return piece(from, to, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                             int *end) const override
    {
        const auto [from, to] = segmentAt(offset, type);
        if (from == 0) {
            return piece(0, 0, start, end);
        }
        const auto [before, beforeEnd] = segmentAt(toInt(from - 1), type);
        return piece(before, beforeEnd, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override
    {
        const auto [from, to] = segmentAt(offset, type);
        if (to >= view()->characterCount() || to == from) {
            const std::size_t count = view()->characterCount();
            return piece(count, count, start, end);
        }
        const auto [after, afterEnd] = segmentAt(toInt(to), type);
        return piece(after, afterEnd, start, end);
    }

    // Where on screen: the view maps points to bytes, not characters, so none is told.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = offset;
        *end = offset;
        return {};
    }

  private:
    ListingView *view() const { return static_cast<ListingView *>(widget()); }

    std::size_t clamped(int offset) const
    {
        return offset < 0 ? view()->characterCount() : static_cast<std::size_t>(offset);
    }

    QString piece(std::size_t from, std::size_t to, int *start, int *end) const
    {
        *start = toInt(from);
        *end = toInt(to);
        return view()->textBetween(from, to);
    }

    // The segment of `type` that holds the character at `offset`; the last character's at the
    // end. A line takes its break with it.
    std::pair<std::size_t, std::size_t> segmentAt(int at, QAccessible::TextBoundaryType type) const
    {
        const std::size_t count = view()->characterCount();
        if (at < 0 || count == 0) {
            return {0, 0};
        }
        const std::size_t offset = std::min(static_cast<std::size_t>(at), count - 1);
        switch (type) {
        case QAccessible::CharBoundary:
            if (static_cast<std::size_t>(at) >= count) {
                return {count, count};
            }
            // A character of two UTF-16 units is read whole, from either of them.
            return within(offset, QTextBoundaryFinder::Grapheme);
        case QAccessible::NoBoundary:
            return {0, count};
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            return lineAround(offset);
        case QAccessible::WordBoundary:
            return within(offset, QTextBoundaryFinder::Word);
        case QAccessible::SentenceBoundary:
            return within(offset, QTextBoundaryFinder::Sentence);
        }
        return {offset, offset + 1};
    }

    std::pair<std::size_t, std::size_t> lineAround(std::size_t offset) const
    {
        const std::size_t line = view()->lineAtCharacter(offset);
        const std::size_t next = line + 1 < view()->lineCount()
                                     ? view()->lineStartCharacter(line + 1)
                                     : view()->characterCount();
        return {view()->lineStartCharacter(line), next};
    }

    // The character, word or sentence around `offset`, found in its line as QTextBoundaryFinder
    // finds it in a whole text.
    std::pair<std::size_t, std::size_t> within(std::size_t offset,
                                               QTextBoundaryFinder::BoundaryType kind) const
    {
        const auto [lineFrom, lineTo] = lineAround(offset);
        const QString line = view()->textBetween(lineFrom, lineTo);
        QTextBoundaryFinder finder(kind, line);
        const auto item = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        finder.setPosition(static_cast<qsizetype>(offset - lineFrom));
        while (!(finder.boundaryReasons() & item) && finder.toPreviousBoundary() > 0) {
        }
        const qsizetype from = std::max<qsizetype>(0, finder.position());
        while (finder.toNextBoundary() >= 0 && finder.position() < line.size() &&
               !(finder.boundaryReasons() & item)) {
        }
        const qsizetype to = finder.position() < 0 ? line.size() : finder.position();
        return {lineFrom + static_cast<std::size_t>(from),
                lineFrom + static_cast<std::size_t>(std::max(from, to))};
    }
};

QAccessibleInterface *listingViewFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String(ListingView::staticMetaObject.className())) {
        if (auto *view = qobject_cast<ListingView *>(object)) {
            return new ListingViewAccessible(view);
        }
    }
    return nullptr;
}

// What a screen reader was last told, to tell it what changed.
struct Told {
    std::size_t characters = 0;
    std::pair<std::size_t, std::size_t> selection{0, 0};
};

void announceListing(ListingView *view, Told &told)
{
    const std::size_t before = told.characters;
    const std::size_t now = view->characterCount();
    told.characters = now;
    if (told.selection.first != told.selection.second) {
        QAccessibleTextSelectionEvent none(view, 0, 0);
        QAccessible::updateAccessibility(&none);
    }
    told.selection = {0, 0};
    if (before == 0 && now == 0) {
        return;
    }
    if (std::max(before, now) > kAnnouncedCharacters) {
        QAccessibleEvent changed(view, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&changed);
    } else {
        // What went is gone already; as Qt's own text fields do, its length is told in spaces.
        const QString removed(static_cast<qsizetype>(before), QLatin1Char(' '));
        const QString inserted = view->textBetween(0, now);
        if (before == 0) {
            QAccessibleTextInsertEvent event(view, 0, inserted);
            QAccessible::updateAccessibility(&event);
        } else if (now == 0) {
            QAccessibleTextRemoveEvent event(view, 0, removed);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(view, 0, removed, inserted);
            QAccessible::updateAccessibility(&event);
        }
    }
    QAccessibleTextCursorEvent cursor(view, 0);
    QAccessible::updateAccessibility(&cursor);
}

void announceCursor(ListingView *view, Told &told)
{
    QAccessibleTextCursorEvent cursor(view, toInt(view->cursorCharacter()));
    QAccessible::updateAccessibility(&cursor);
    const auto selection = view->selectionCharacters();
    if (selection != told.selection) {
        told.selection = selection;
        QAccessibleTextSelectionEvent event(view, toInt(selection.first), toInt(selection.second));
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void makeAccessible(ListingView *view)
{
    static const bool installed = [] {
        QAccessible::installFactory(listingViewFactory);
        return true;
    }();
    (void)installed;
    // Without a screen reader nothing listens, and nothing is counted or built to tell it.
    auto told = std::make_shared<Told>();
    QObject::connect(view, &ListingView::listingChanged, view, [view, told] {
        if (QAccessible::isActive()) {
            announceListing(view, *told);
        } else {
            told->characters = 0;
        }
    });
    QObject::connect(view, &ListingView::cursorMoved, view, [view, told] {
        if (QAccessible::isActive()) {
            announceCursor(view, *told);
        }
    });
}

} // namespace lexfold::ui
