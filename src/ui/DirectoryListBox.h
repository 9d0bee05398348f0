// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListView>

#include <string>
#include <vector>

namespace lexfold::ui {

class DirectoryRows;

// The directory tree: the path from the drive's root down to the current directory, then that
// directory's subdirectories, indented. Double-click or Enter on an item asks for its directory
// with openRequested(); whoever reads directories answers with setDirectory(). A single click or
// the arrow keys only select and raise clicked(), and so does typing the first letters of a name.
// Backspace and Alt+Up ask for the parent of the current directory. The rows live in a plain list
// model that is filled in one go, so a directory with many thousands of subdirectories shows at
// once.
class DirectoryListBox : public QListView {
    Q_OBJECT

  public:
    explicit DirectoryListBox(QWidget *parent = nullptr);

    const std::string &directory() const { return directory_; }
    const std::string &root() const { return root_; }

    // Shows `directory` (a path as platform::walkedPath gives it) on the drive whose root is
    // `root`, with its subdirectories.
    void setDirectory(const std::string &directory, const std::string &root,
                      const std::vector<std::string> &subdirectories);

    int count() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // The directory name a row shows, and where it is on screen.
    QString rowText(int row) const;
    QRect rowRect(int row) const;

  signals:
    void clicked();
    void directoryChanged();
    void openRequested(const std::string &directory);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void openRow(int row);
    void openParent();

    DirectoryRows *rows_;
    std::string directory_;
    std::string root_ = "/";
};

} // namespace lexfold::ui
