// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Browsing.h"

#include "platform/EntryList.h"
#include "platform/Paths.h"
#include "ui/AfterEvent.h"
#include "ui/BrowserPanel.h"
#include "ui/Bytes.h"
#include "ui/DirectoryListBox.h"
#include "ui/DriveComboBox.h"
#include "ui/ErrorBox.h"
#include "ui/FileListBox.h"

#include <QWidget>

#include <filesystem>

namespace lexfold::ui {

Browsing::Browsing(FileListBox *files, BrowserPanel *panel, QWidget *window)
    : QObject(window), files_(files), panel_(panel), window_(window)
{
    DriveComboBox *drives = panel_->drives();
    DirectoryListBox *tree = panel_->tree();
    // A double-click or Enter stays on the tree's current drive; a directory that cannot be read
    // is reported in an error box instead of escaping from the slot.
    connect(tree, &DirectoryListBox::openRequested, this, [this, tree](const std::string &path) {
        try {
            moveTo(path, tree->root());
        } catch (const std::exception &e) {
            showErrorBox(window_, fromBytes(e.what()));
        }
    });
    connect(drives, &DriveComboBox::driveChosen, this,
            [this, drives, tree](const std::string &root, const std::string &directory) {
                // Chosen in the drive list's pop-up: the move and its error box come after.
                AfterEvent::run(this, [this, drives, tree, root, directory] {
                    try {
                        moveTo(directory, root);
                    } catch (const std::exception &e) {
                        // Back to the tree's drive.
                        drives->follow(tree->root(), tree->directory());
                        showErrorBox(window_, fromBytes(e.what()));
                    }
                });
            });
    // setDirectory emits directoryChanged at its end every time, so the selector always shows the
    // tree's drive. It also records that directory as the drive's last visited one, which the next
    // driveChosen goes back to.
    connect(tree, &DirectoryListBox::directoryChanged, drives,
            [drives, tree] { drives->follow(tree->root(), tree->directory()); });
    connect(files_, &FileListBox::followed, this, &Browsing::diskFollowed);
    connect(files_, &FileListBox::vanished, this, &Browsing::directoryVanished);
}

void Browsing::start()
{
    try {
        // Both current_path and walkedPath can throw; the fallback uses "/" as both the directory
        // and its drive root.
        openDirectory(std::filesystem::current_path().string());
    } catch (const std::exception &) {
        try {
            moveTo("/", "/");
        } catch (const std::exception &) {
            // Nothing readable: the tree and the file list stay empty.
        }
    }
}

void Browsing::openDirectory(const std::string &directory)
{
    const std::string path = platform::walkedPath(directory);
    moveTo(path, panel_->drives()->rootOf(path));
}

void Browsing::moveTo(const std::string &path, const std::string &root)
{
    // One reading serves both: the file list's, when it moves, gives the subdirectories too.
    std::vector<std::string> subdirectories;
    // If the file list is already showing this path, it does not read it again, so the
    // subdirectories come straight from disk. Otherwise the file list's own reading supplies them.
    if (files_->isAt(path)) {
        subdirectories = platform::EntryList::subdirectories(path);
    } else {
        files_->setDirectory(path);
        subdirectories = files_->entries().subdirectories();
    }
    // The tree is updated last, so a failed read above leaves the tree as it was.
    panel_->tree()->setDirectory(path, root, subdirectories);
}

void Browsing::diskFollowed()
{
    DirectoryListBox *tree = panel_->tree();
    // The directory and root are unchanged, so setDirectory treats this as a refresh: it keeps the
    // user's selected row and the scroll position.
    tree->setDirectory(tree->directory(), tree->root(), files_->entries().subdirectories());
}

void Browsing::directoryVanished()
{
    // The nearest directory above that can still be read takes its place.
    const std::filesystem::path gone(panel_->tree()->directory());
    // The error_code overload does not throw; a path that no longer exists gives false, which
    // picks the "is gone" message.
    std::error_code error;
    const QString message = std::filesystem::is_directory(gone, error)
                                ? QStringLiteral("%1 can no longer be read; showing %2")
                                : QStringLiteral("%1 is gone; showing %2");
    // This walks up one level at a time. For example, if /a/b/c is gone, it tries /a/b, then /a,
    // then /, and stops at the first one that reads.
    for (std::filesystem::path up = gone.parent_path();; up = up.parent_path()) {
        try {
            moveTo(up.string(), panel_->tree()->root());
            // News is sent only after a move succeeds.
            emit news(message.arg(fromBytes(gone.string()), fromBytes(up.string())));
            return;
        } catch (const std::exception &) {
            // The parent of "/" is "/" itself, so without this check the loop would retry the root
            // forever. When even the root fails, nothing changes and no news is sent.
            if (up == up.root_path()) {
                return;
            }
        }
    }
}

} // namespace lexfold::ui
