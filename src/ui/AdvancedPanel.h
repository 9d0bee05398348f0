// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QPoint;
class QSplitter;

class QMenu;

namespace lexfold::ui {

class SettingMemo;

// The advanced-mode settings: the file template (Panel5, taking the spare width) and the
// directory template (Panel2, at the right), with Splitter3 between them. Tab moves the focus
// on from a template, so a template holds a tab only when a settings file brings one. Their
// context menus offer every marker under "Insert Marker", each with its meaning as its hint.
class AdvancedPanel : public QWidget {
    Q_OBJECT

  public:
    explicit AdvancedPanel(QWidget *parent = nullptr);

    SettingMemo *dirTemplate() const { return XMLDirEdit; }
    SettingMemo *fileTemplate() const { return XMLFileEdit; }

  signals:
    // A template's context menu or its marker submenu is about to open; their entries' hints
    // are for the status bar.
    void menuOpening(QMenu *menu);

  private:
    void showContextMenu(SettingMemo *edit, const QPoint &at);

    QSplitter *Splitter3;
    SettingMemo *XMLDirEdit = nullptr;
    SettingMemo *XMLFileEdit = nullptr;
};

} // namespace lexfold::ui
