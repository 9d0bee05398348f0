// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QToolBar>

class QMenu;
class QMenuBar;
Q_DECLARE_OPAQUE_POINTER(QMenu *)

namespace lexfold::ui {

// A tool bar band whose buttons stand for the top-level items of a main menu, captions only.
// The buttons are made from the menu at run time; a QMenuBar inside the band gives the native
// keyboard and mouse behaviour (moving between open menus, wrapping around at the ends).
class TMenuBar : public QToolBar {
    Q_OBJECT
    Q_PROPERTY(QMenu *Menu READ menu WRITE setMenu)

  public:
    explicit TMenuBar(QWidget *parent = nullptr);

    QMenu *menu() const { return menu_; }
    void setMenu(QMenu *menu);
    QMenuBar *bar() const { return bar_; }

  private:
    QMenuBar *bar_;
    QMenu *menu_ = nullptr;
};

} // namespace lexfold::ui
