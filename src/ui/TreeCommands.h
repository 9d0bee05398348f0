// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QMenu;
class QWidget;

namespace lexfold::ui {

class ExcludeDialog;

// The Tools menu's commands of a tree walk: Exclude... opens the window of the Exclude value,
// and three checkable commands hold the switches Hidden (ListHidden), Follow links (FollowLinks)
// and One file system (OneFileSystem). They work in both modes, as Use Filter does. A command
// holds its value without telling the binding, so toggling one says changed() here.
class TreeCommands : public QObject {
    Q_OBJECT

  public:
    // The commands are the window's own, beside the eleven of its command list, and their
    // entries end `tools`, behind a separator of their own.
    TreeCommands(QWidget *window, QMenu *tools);

    ExcludeDialog *excludeDialog() const { return ExcludeDialog1; }

  signals:
    void changed();

  private:
    void ExcludeViewExecute();

    ExcludeDialog *ExcludeDialog1;
};

} // namespace lexfold::ui
