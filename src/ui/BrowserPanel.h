// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QSplitter;

namespace lexfold::ui {

class DirectoryListBox;
class DriveComboBox;
class ListingView;

// Panel1: the drive selector above the directory tree at the left (Panel3), Splitter1, and the
// output area DirList taking the rest. The panel only lays them out; the window connects them.
class BrowserPanel : public QWidget {
    Q_OBJECT

  public:
    explicit BrowserPanel(QWidget *parent = nullptr);

    DriveComboBox *drives() const { return DriveComboBox1; }
    DirectoryListBox *tree() const { return DirectoryListBox2; }
    ListingView *output() const { return DirList; }

  private:
    QSplitter *Splitter1;
    DriveComboBox *DriveComboBox1 = nullptr;
    DirectoryListBox *DirectoryListBox2 = nullptr;
    ListingView *DirList = nullptr;
};

} // namespace lexfold::ui
