// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ShortcutFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace lexfold::ui {

// The window is the parent, so the filter is deleted with it; being installed on the application,
// it sees the events of every object.
ShortcutFilter::ShortcutFilter(QWidget *window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

bool ShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && window_->isEnabled() &&
        QApplication::activeModalWidget() == nullptr) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *a : window_->actions()) {
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                // An ignored ShortcutOverride leaves the key unclaimed by the focused widget, so
                // Qt matches it against the shortcuts and the command runs.
                event->ignore();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lexfold::ui
