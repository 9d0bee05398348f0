// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HintTracker.h"

#include <QAction>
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
        // Widgets send their tips on enter and an empty one on leave; the mouse decides, once
        // the enter and leave events have settled. An open menu tells its hints through
        // trackMenu() instead.
        if (qobject_cast<QMenu *>(QApplication::activePopupWidget()) == nullptr &&
            !followPending_) {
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

void HintTracker::trackMenu(QMenu *menu)
{
    connect(menu, &QMenu::hovered, this, [this](QAction *entry) { setHint(entry->statusTip()); });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        followPending_ = true;
        QTimer::singleShot(0, this, &HintTracker::followMouse);
    });
}

void HintTracker::followMouse()
{
    followPending_ = false;
    if (qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr) {
        return; // an open menu tells its own hints
    }
    QWidget *under = QApplication::widgetAt(QCursor::pos());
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
