#include "ui/PaneSplitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace lexfold::ui {

namespace {

class PaneHandle final : public QSplitterHandle {
  public:
    PaneHandle(Qt::Orientation o, PaneSplitter *parent) : QSplitterHandle(o, parent), owner_(parent)
    {
    }

  protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        offset_ = along(event->position().toPoint());
        QSplitterHandle::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const QPoint inSplitter = owner_->mapFromGlobal(event->globalPosition().toPoint());
        QSplitterHandle::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) {
            owner_->dropped(along(inSplitter) - offset_);
        }
    }

  private:
    int along(QPoint p) const { return orientation() == Qt::Horizontal ? p.x() : p.y(); }

    PaneSplitter *owner_;
    int offset_ = 0;
};

} // namespace

PaneSplitter::PaneSplitter(Qt::Orientation orientation, int pane, int minimum, QWidget *parent)
    : QSplitter(orientation, parent), pane_(pane), minimum_(minimum)
{
    setHandleWidth(5);
    setOpaqueResize(false);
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
    const int length = (orientation() == Qt::Horizontal ? width() : height()) - handleWidth();
    const int wanted = pane_ == 0 ? handleStart : length - handleStart;
    if (wanted <= minimum_) {
        QList<int> closed = {length, length};
        closed[pane_] = 0;
        setSizes(closed);
    }
}

} // namespace lexfold::ui
