// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <string>

class QWidget;

namespace lexfold::ui {

class BrowserPanel;
class FileListBox;

// Where the window is in the file system. A move goes to the hidden file list first, whose one
// reading also gives the directory tree its subdirectories; the drive selector follows the tree.
// When the shown directory changes on disk the tree follows it, and when it goes the nearest
// readable directory above takes its place.
class Browsing : public QObject {
    Q_OBJECT

  public:
    // `window` is where error boxes show.
    Browsing(FileListBox *files, BrowserPanel *panel, QWidget *window);

    // Starts in the process's directory, or at the root where that cannot be read.
    void start();

    // Shows `directory` in the tree and lists it, on the drive that holds it. Throws
    // platform::PlatformError and changes nothing when it cannot be read.
    void openDirectory(const std::string &directory);

  signals:
    // Says what happened without being asked, for the status bar.
    void news(const QString &message);

  private:
    // `path` is a path as platform::walkedPath gives it.
    void moveTo(const std::string &path, const std::string &root);
    void diskFollowed();
    void directoryVanished();

    FileListBox *files_;
    BrowserPanel *panel_;
    QWidget *window_;
};

} // namespace lexfold::ui
