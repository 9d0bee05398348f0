// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AfterEvent.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace lexfold::ui {

namespace {

AfterEvent *watcher = nullptr;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool isDrop(QEvent::Type type)
{
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::DragLeave ||
           type == QEvent::Drop;
}

// A menu, a context menu, the drive list or a completion list: what their handlers choose can
// close them, and a context menu frees itself once closed.
bool isInPopup(const QWidget *widget)
{
    return widget->window()->windowType() == Qt::Popup;
}

} // namespace

AfterEvent::AfterEvent(QObject *parent) : QObject(parent)
{
    watcher = this;
    qApp->installEventFilter(this);
}

AfterEvent::~AfterEvent()
{
    if (watcher == this) {
        watcher = nullptr;
    }
}

bool AfterEvent::inHandler()
{
    return watcher != nullptr && watcher->held_;
}

void AfterEvent::run(QObject *context, const std::function<void()> &work)
{
    if (!inHandler()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(
        context, [context, work] { run(context, work); }, Qt::QueuedConnection);
}

bool AfterEvent::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (isDrop(type) ||
        (isInput(type) && watched->isWidgetType() && isInPopup(static_cast<QWidget *>(watched)))) {
        hold();
    }
    return QObject::eventFilter(watched, event);
}

void AfterEvent::hold()
{
    if (held_) {
        return;
    }
    held_ = true;
    // Posted events are handled only once control is back in an event loop, so this runs after
    // the handler of the event about to be delivered, and before the work that handler queues.
    QMetaObject::invokeMethod(
        this, [this] { held_ = false; }, Qt::QueuedConnection);
}

} // namespace lexfold::ui
