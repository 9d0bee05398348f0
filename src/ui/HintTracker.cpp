#include "ui/HintTracker.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWidget>

namespace lexfold::ui {

HintTracker::HintTracker(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

QString HintTracker::hintOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (!w->statusTip().isEmpty()) {
            return w->statusTip();
        }
        if (w->isWindow()) {
            break;
        }
    }
    return {};
}

bool HintTracker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::StatusTip: {
        // Menus send their entries' tips; widgets send theirs on enter and an empty one on
        // leave. The mouse decides for widgets, once the enter and leave events have settled.
        const auto *tip = static_cast<QStatusTipEvent *>(event);
        if (qobject_cast<QMenu *>(watched) != nullptr) {
            setHint(tip->tip());
        } else if (!followPending_) {
            followPending_ = true;
            QTimer::singleShot(0, this, &HintTracker::followMouse);
        }
        return true;
    }
    case QEvent::ToolTip:
        return true;
    case QEvent::Enter:
    case QEvent::Leave:
        if (watched->isWidgetType() && !followPending_) {
            followPending_ = true;
            QTimer::singleShot(0, this, &HintTracker::followMouse);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void HintTracker::followMouse()
{
    followPending_ = false;
    QWidget *under = QApplication::widgetAt(QCursor::pos());
    if (qobject_cast<QMenu *>(under) != nullptr) {
        return; // a menu tells its own hints
    }
    setHint(hintOf(under));
}

void HintTracker::setHint(const QString &hint)
{
    if (hint != hint_) {
        hint_ = hint;
        emit hintChanged();
    }
}

} // namespace lexfold::ui
