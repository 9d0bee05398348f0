// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractScrollArea>

#include "listing/ListingText.h"
#include "ui/LineLayouts.h"

#include <string>

class QTextLayout;

namespace lexfold::ui {

// The output area: a read-only view over the listing's bytes, held with its lines and its
// selection by a ListingText. Setting a listing costs one pass that indexes its lines; only the
// lines on screen are decoded and wrapped to the width, so a million lines show at once. The scroll
// bar counts lines, since how many rows the lines off screen wrap into is not known. What is
// copied, all of it or the selection, is the listing's own bytes with their CR LF line breaks,
// never the wrapped rows.
//
// A line ends at LF or CR LF. Bytes that are not UTF-8 show as U+FFFD and control characters
// other than tab as their control pictures; they are copied as they are.
class ListingView : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit ListingView(QWidget *parent = nullptr);
    ~ListingView() override;

    void setListing(std::string listing);
    // A listing whose lines are indexed already, as another thread can do it.
    void setListing(listing::ListingText text);
    const std::string &listing() const { return text_.bytes(); }
    std::size_t lineCount() const { return text_.lineCount(); }

    // Selection, as byte offsets into the listing.
    std::string selectedListing() const { return text_.selectedBytes(); }
    std::size_t selectionLength() const { return text_.selectionLength(); }
    std::size_t selectionStart() const { return text_.selectionStart(); }
    void select(std::size_t anchor, std::size_t cursor);
    void selectAll() { select(0, text_.size()); }
    void clearSelection() { select(text_.cursor(), text_.cursor()); }

    // The byte offset under a point of the viewport.
    std::size_t offsetAt(QPoint point);
    // The line shown at the top and the wrapped rows of it scrolled past.
    std::size_t topLine() const { return topLine_; }

  signals:
    void selectionPresenceChanged(bool hasSelection);
    void listingChanged();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    // A row of the view: a line and one of the rows it wraps into.
    struct RowPlace {
        std::size_t line;
        int row;
    };
    // What a new listing takes besides its text.
    void replaced();
    QTextLayout &layoutOf(std::size_t line);
    // Moves one row down (direction > 0) or up; false where there is no row that way.
    bool stepRow(RowPlace &at, int direction);
    // Where the top line's first row sits: above the viewport by the rows scrolled past.
    qreal topY();
    // How far below the top a cursor may be for the view to walk down to it row by row.
    int farBelow() const;
    int textWidth() const;

    void moveCursor(std::size_t offset, bool keepAnchor);
    std::size_t verticalMove(int rows);
    void scrollRows(int rows);
    std::pair<std::size_t, int> furthestTop();
    void clampScroll();
    void updateScrollBar();
    void ensureCursorVisible();
    void selectionChanged();

    listing::ListingText text_;
    LineLayouts layouts_;
    std::size_t topLine_ = 0;
    int topRow_ = 0;
    bool hadSelection_ = false;
    bool dragging_ = false;
    bool settingScrollBar_ = false;
    qreal goalX_ = -1;
    int wheelRemainder_ = 0; // eighths of a degree not yet turned into rows
};

} // namespace lexfold::ui
