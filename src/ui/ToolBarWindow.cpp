// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ToolBarWindow.h"

#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <QToolBar>

namespace lexfold::ui {

namespace {

constexpr Qt::WindowFlags kWindowFlags = Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
// How long the window must keep still before it counts as dropped, and how near an area it
// must be to dock there.
constexpr int kRestMs = 400;
constexpr int kReach = 24;

} // namespace

ToolBarWindow::ToolBarWindow(QToolBar *toolBar, QMainWindow *window)
    : QObject(toolBar), toolBar_(toolBar), window_(window), rest_(new QTimer(this))
{
    rest_->setSingleShot(true);
    rest_->setInterval(kRestMs);
    connect(rest_, &QTimer::timeout, this, &ToolBarWindow::dockIfOverAnArea);
    toolBar_->installEventFilter(this);
}

bool ToolBarWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A drag by the handle ends here; Qt has made the tool bar a frameless window by now.
        QTimer::singleShot(0, this, &ToolBarWindow::decorate);
        break;
    case QEvent::Move:
        if (toolBar_->isWindow() && (toolBar_->windowFlags() & Qt::WindowTitleHint)) {
            rest_->start();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ToolBarWindow::decorate()
{
    if (!toolBar_->isWindow() || (toolBar_->windowFlags() & Qt::WindowTitleHint)) {
        return;
    }
    const QPoint at = toolBar_->pos();
    toolBar_->setWindowFlags(kWindowFlags);
    toolBar_->move(at);
    toolBar_->show();
}

void ToolBarWindow::dockIfOverAnArea()
{
    if (!toolBar_->isWindow() || !toolBar_->isVisible()) {
        return;
    }
    const QWidget *central = window_->centralWidget();
    const QPoint centre = toolBar_->frameGeometry().center();
    const QRect inner(window_->mapToGlobal(QPoint(0, 0)), window_->size());
    const int centralTop = central->mapToGlobal(QPoint(0, 0)).y();
    const int centralBottom = central->mapToGlobal(QPoint(0, central->height())).y();
    if (centre.x() < inner.left() || centre.x() > inner.right()) {
        return;
    }
    if (centre.y() >= inner.top() - kReach && centre.y() <= centralTop + kReach) {
        window_->addToolBar(Qt::TopToolBarArea, toolBar_);
    } else if (centre.y() >= centralBottom - kReach && centre.y() <= inner.bottom() + kReach) {
        window_->addToolBar(Qt::BottomToolBarArea, toolBar_);
    } else {
        return;
    }
    toolBar_->show();
}

} // namespace lexfold::ui
