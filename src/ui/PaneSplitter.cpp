// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PaneSplitter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSplitterHandle>

namespace lexfold::ui {

namespace {

// The handle the user drags. Esc during a drag cancels it: the hatched line goes and the pane
// keeps its size. The key goes to whatever has the focus, so the handle listens to the
// application while the button is down.
class PaneHandle final : public QSplitterHandle {
  public:
    // The handle reports back to this splitter, which decides on release whether the pane closes.
    PaneHandle(Qt::Orientation o, PaneSplitter *parent) : QSplitterHandle(o, parent), owner_(parent)
    {
    }

  protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Where in the handle the press landed, along the splitter's axis; subtracting it from the
        // release point gives the handle's leading edge.
        offset_ = along(event->position().toPoint());
        cancelled_ = false;
        if (event->button() == Qt::LeftButton) {
            // Only a left-button drag listens to the whole application, so Esc is seen whichever
            // widget has the focus.
            qApp->installEventFilter(this);
        }
        QSplitterHandle::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // After Esc the drag line stays hidden: moves are not passed on until the button is
        // released.
        if (!cancelled_) {
            QSplitterHandle::mouseMoveEvent(event);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        // The filter goes first, on a cancelled release as well as a completed one.
        qApp->removeEventFilter(this);
        if (cancelled_) {
            cancelled_ = false;
            return;
        }
        const QPoint inSplitter = owner_->mapFromGlobal(event->globalPosition().toPoint());
        QSplitterHandle::mouseReleaseEvent(event);
        // Called after the base release has moved the handle, so closing the pane overrides that
        // move; pressed 2 into the handle and released at 42, the edge is at 40.
        owner_->dropped(along(inSplitter) - offset_);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            cancelled_ = true;
            owner_->hideDragLine();
            // Consumed, so the focused widget does not also act on Esc.
            return true;
        }
        return QSplitterHandle::eventFilter(watched, event);
    }

  private:
    int along(QPoint p) const { return orientation() == Qt::Horizontal ? p.x() : p.y(); }

    PaneSplitter *owner_;
    int offset_ = 0;
    bool cancelled_ = false;
};

} // namespace

PaneSplitter::PaneSplitter(Qt::Orientation orientation, int pane, int minimum, QWidget *parent)
    : QSplitter(orientation, parent), pane_(pane), minimum_(minimum)
{
    setHandleWidth(5);
    // Sizes change only on release, which is what lets Esc cancel and dropped() close the pane.
    setOpaqueResize(false);
}

void PaneSplitter::hideDragLine()
{
    setRubberBand(-1);
}

QSplitterHandle *PaneSplitter::createHandle()
{
    return new PaneHandle(orientation(), this);
}

void PaneSplitter::dropped(int handleStart)
{
    if (count() != 2) {
        return;
    }
    // Width 305 with a 5-wide handle gives length 300; for pane 1 an edge at 260 wants 40, and
    // with minimum 50 the sizes become {300, 0}.
    const int length = (orientation() == Qt::Horizontal ? width() : height()) - handleWidth();
    const int wanted = pane_ == 0 ? handleStart : length - handleStart;
    if (wanted <= minimum_) {
        QList<int> closed = {length, length};
        closed[pane_] = 0;
        setSizes(closed);
    }
}

} // namespace lexfold::ui
