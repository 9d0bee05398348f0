// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QMainWindow;
class QTimer;
class QToolBar;

namespace lexfold::ui {

// Gives a tool bar that is dragged off its area a small stay-on-top tool window of its own,
// titled with the tool bar's caption: its close box hides the tool bar, and dragging the window
// by its caption onto the main window's top or bottom tool bar area docks the tool bar there
// once the window comes to rest. Qt's own floating tool bar is a frameless window that only its
// handle can move.
class ToolBarWindow : public QObject {
    Q_OBJECT

  public:
    ToolBarWindow(QToolBar *toolBar, QMainWindow *window);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void decorate();
    void dockIfOverAnArea();

    QToolBar *toolBar_;
    QMainWindow *window_;
    QTimer *rest_;
};

} // namespace lexfold::ui
