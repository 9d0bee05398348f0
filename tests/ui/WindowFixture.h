// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "../TempDir.h"
#include "ui/AboutBox.h"
#include "ui/DirectoryListBox.h"
#include "ui/ListingView.h"
#include "ui/text.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

namespace lexfold::test {

// Starts the real window in a fixture directory and puts the process's directory back after.
class WindowFixture {
  public:
    explicit WindowFixture(const TempDir &dir) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir.path());
        window = std::make_unique<ui::TLexfold>();
        about = new ui::TBrenvik(window.get());
        window->setAboutWindow(about);
        window->show();
    }
    ~WindowFixture()
    {
        window.reset();
        std::filesystem::current_path(previous_);
    }

    template <class T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    // The steps that every window test takes.
    QAction *action(const char *name) const { return child<QAction>(name); }
    ui::ListingView *dirList() const { return child<ui::ListingView>("DirList"); }
    std::string listing() const { return dirList()->listing(); }
    ui::DirectoryListBox *tree() const { return child<ui::DirectoryListBox>("DirectoryListBox2"); }
    // The tree's row that shows `text`, or -1.
    int treeRow(const char *text) const { return treeRow(QString::fromUtf8(text)); }
    int treeRow(const QString &text) const
    {
        for (int i = 0; i < tree()->count(); ++i) {
            if (tree()->rowText(i) == text) {
                return i;
            }
        }
        return -1;
    }

    std::unique_ptr<ui::TLexfold> window;
    ui::TBrenvik *about = nullptr;

  private:
    std::filesystem::path previous_;
};

// Runs `f`, answering every error box that it shows; returns their texts.
inline QStringList errorBoxesDuring(const std::function<void()> &f)
{
    QStringList texts;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&texts] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (box != nullptr && box->isVisible()) {
                texts << box->windowTitle() + QLatin1String(": ") + box->text();
                box->accept();
            }
        }
    });
    poll.start();
    f();
    poll.stop();
    return texts;
}

// Runs `f`, answering the file dialog `name` with `path` (or cancelling it when empty).
inline void answerFileDialog(QWidget *window, const char *name, const QString &path,
                             const std::function<void()> &f)
{
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *dialog = window->findChild<QFileDialog *>(QString::fromLatin1(name));
        if (dialog != nullptr && dialog->isVisible()) {
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // Written into the name field and accepted without a key press, so the dialog's
            // completer cannot put another name there; accepted only once the dialog reports
            // exactly that file.
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            field->setText(path);
            if (dialog->selectedFiles() == QStringList{path}) {
                static_cast<QDialog *>(dialog)->accept();
            }
        }
    });
    poll.start();
    f();
    poll.stop();
}

} // namespace lexfold::test
