// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "listing/Examples.h"
#include "ui/DirectoryListBox.h"
#include "ui/ListingView.h"
#include "ui/SettingMemo.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using lexfold::listing::ListingSettings;
using lexfold::test::readBytes;
using lexfold::test::TempDir;
using lexfold::test::WindowFixture;
using namespace lexfold::ui;

// Saving the listing, the listing following the disk, the examples and the marker menu.
class ListingFeaturesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<TempDir> out_;
    std::unique_ptr<WindowFixture> w_;

    // Runs Save Listing As, answering its dialog with `path`, a question about replacing a file
    // with Yes, and error boxes with OK; returns the error boxes' texts and what the dialog
    // proposed.
    QStringList saveListingTo(const QString &path, QString *proposed = nullptr)
    {
        QStringList errors;
        bool accepted = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(top);
                if (box == nullptr || !box->isVisible()) {
                    continue;
                }
                if (QAbstractButton *yes = box->button(QMessageBox::Yes)) {
                    yes->click();
                } else {
                    errors << box->text();
                    box->accept();
                }
                return;
            }
            auto *dialog = w_->window->findChild<QFileDialog *>(QStringLiteral("ListingDialog"));
            if (accepted || dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (proposed != nullptr && proposed->isEmpty()) {
                *proposed = dialog->directory().absolutePath() + QLatin1Char('/') + field->text();
            }
            field->setText(path);
            if (dialog->selectedFiles() == QStringList{path}) {
                accepted = true;
                // Queued: a question the dialog asks runs a loop of its own, and this poll
                // must be free to answer it.
                QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
            }
        });
        poll.start();
        w_->action("SaveListing")->trigger();
        poll.stop();
        return errors;
    }

    // Runs Save Listing As and accepts what its dialog proposes by Return; returns the name filter
    // it had chosen and the file it proposed.
    std::pair<QString, QString> saveListingAsProposed()
    {
        QString filter;
        QString path;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            auto *dialog = w_->window->findChild<QFileDialog *>(QStringLiteral("ListingDialog"));
            if (!path.isEmpty() || dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            filter = dialog->selectedNameFilter();
            path = dialog->selectedFiles().value(0);
            // Return in the name field, as a person accepts it; queued, so that this poll is
            // free while the dialog ends.
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QMetaObject::invokeMethod(
                field, [field] { QTest::keyClick(field, Qt::Key_Return); }, Qt::QueuedConnection);
        });
        poll.start();
        const QStringList errors =
            lexfold::test::errorBoxesDuring([this] { w_->action("SaveListing")->trigger(); });
        poll.stop();
        return {filter, errors.isEmpty() ? path : errors.join(QLatin1Char('\n'))};
    }

  private slots:
    void init()
    {
        dir_ = std::make_unique<TempDir>();
        out_ = std::make_unique<TempDir>();
        dir_->file("a.txt", "hello");
        dir_->file("b\xFF.doc");
        dir_->dir("sub");
        w_ = std::make_unique<WindowFixture>(*dir_);
    }
    void cleanup()
    {
        w_.reset();
        dir_.reset();
        out_.reset();
    }

    void saveListingWritesTheListingsBytes()
    {
        QCOMPARE(w_->action("SaveListing")->shortcut(),
                 QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S));
        QString proposed;
        const QString target = QString::fromStdString(*out_ / "list.txt");
        QCOMPARE(saveListingTo(target, &proposed), QStringList());
        QCOMPARE(proposed, QString::fromStdString(dir_->str() + "/listing.txt"));
        QCOMPARE(readBytes(target.toStdString()), std::string("a.txt\r\nb\xFF.doc\r\n"));

        w_->action("ShAdvanced")->trigger();
        proposed.clear();
        QCOMPARE(saveListingTo(target, &proposed), QStringList()); // replaces it, once asked
        QCOMPARE(proposed, QString::fromStdString(dir_->str() + "/index.htm"));
        QCOMPARE(readBytes(target.toStdString()), w_->listing());
        QVERIFY(w_->listing().find("Download: <a href=\"a.txt\">a</a>") != std::string::npos);
    }

    // With Active off the output area is empty, but the file the user asks for gets the listing
    // of the values as they are. In basic mode the dialog shows the text files, among which the
    // proposal is.
    void saveListingInBasicMode()
    {
        w_->action("ProgActive")->trigger();
        w_->child<SettingMemo>("Edit3")->setValue("* ");
        QCOMPARE(w_->listing(), std::string());
        const QString target = QString::fromStdString(*out_ / "list.txt");
        QCOMPARE(saveListingTo(target), QStringList());
        QCOMPARE(readBytes(target.toStdString()), std::string("* a.txt\r\n* b\xFF.doc\r\n"));

        w_->action("ProgActive")->trigger();
        const auto [filter, path] = saveListingAsProposed();
        QCOMPARE(filter, QStringLiteral("Text Files (*.txt)"));
        QCOMPARE(path, QString::fromStdString(dir_->str() + "/listing.txt"));
        QCOMPARE(readBytes(dir_->str() + "/listing.txt"),
                 std::string("* a.txt\r\n* b\xFF.doc\r\n"));
    }

    // A directory whose name is not UTF-8 is read and listed, and Save Listing As proposes and
    // writes into that directory, not its parent.
    void directoryNameThatIsNotUtf8()
    {
        // Away from the directory the window started in, whose name the dialog knows.
        out_->dir("dir\xE9");
        out_->file("dir\xE9/x.txt");
        const std::string odd = out_->str() + "/dir\xE9";
        const QStringList errors =
            lexfold::test::errorBoxesDuring([&] { w_->window->openDirectory(odd); });
        QCOMPARE(errors, QStringList());
        QCOMPARE(w_->tree()->directory(), odd);
        QCOMPARE(w_->listing(), std::string("x.txt\r\n"));
        QCOMPARE(saveListingAsProposed().second.toStdString(),
                 odd.substr(0, odd.size() - 1) + "\xEF\xBF\xBD/listing.txt");
        QCOMPARE(readBytes(odd + "/listing.txt"), std::string("x.txt\r\n"));
        QVERIFY(!std::filesystem::exists(out_->path() / "listing.txt"));
    }

    void failedSaveKeepsTheOldFile()
    {
        const std::string target = *out_ / "index.htm";
        out_->file("index.htm", "old");
        // The file size limit makes the write fail part-way, as a full disk would.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &small);
        const QStringList errors = saveListingTo(QString::fromStdString(target));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        QCOMPARE(errors, QStringList{QStringLiteral("Stream write error.")});
        QCOMPARE(readBytes(target), std::string("old"));
        QCOMPARE(std::distance(std::filesystem::directory_iterator(out_->path()),
                               std::filesystem::directory_iterator()),
                 1);
    }

    void listingFollowsTheDisk()
    {
        dir_->file("new.txt");
        QTRY_COMPARE(w_->listing(), std::string("a.txt\r\nb\xFF.doc\r\nnew.txt\r\n"));
        std::filesystem::remove(dir_->path() / "a.txt");
        QTRY_COMPARE(w_->listing(), std::string("b\xFF.doc\r\nnew.txt\r\n"));
        // The row the user selected stays selected while the tree follows.
        for (int i = 0; i < w_->tree()->count(); ++i) {
            if (w_->tree()->rowText(i) == QStringLiteral("sub")) {
                w_->tree()->setCurrentRow(i);
            }
        }
        dir_->dir("later");
        QTRY_VERIFY(w_->treeRow("later") >= 0);
        QCOMPARE(w_->tree()->rowText(w_->tree()->currentRow()), QStringLiteral("sub"));

        // Switched off, the reading still follows; switching on shows the latest entries.
        w_->action("ProgActive")->trigger();
        std::filesystem::rename(dir_->path() / "new.txt", dir_->path() / "renamed.txt");
        // The reading that follows the rename empties the listing; on a busy machine it comes
        // later than a fixed wait would allow.
        QTRY_COMPARE(w_->listing(), std::string());
        w_->action("ProgActive")->trigger();
        QCOMPARE(w_->listing(), std::string("b\xFF.doc\r\nrenamed.txt\r\n"));
    }

    void vanishedDirectoryMovesToItsParent()
    {
        dir_->dir("sub/deeper");
        dir_->file("sub/deeper/x.txt");
        w_->window->openDirectory(dir_->str() + "/sub/deeper");
        QCOMPARE(w_->listing(), std::string("x.txt\r\n"));
        std::filesystem::remove_all(dir_->path() / "sub");
        QTRY_COMPARE(w_->tree()->directory(), dir_->str());
        QCOMPARE(w_->listing(), std::string("a.txt\r\nb\xFF.doc\r\n"));
        QCOMPARE(w_->treeRow("sub"), -1);
        const QString message = w_->child<QStatusBar>("StatBar")->currentMessage();
        QCOMPARE(message, QString::fromStdString(dir_->str() + "/sub/deeper is gone; showing " +
                                                 dir_->str()));
    }

    // A shown directory that is still there but can no longer be read is not called gone.
    void unreadableDirectoryMovesToItsParent()
    {
        dir_->dir("sub/deeper");
        w_->window->openDirectory(dir_->str() + "/sub/deeper");
        ::chmod(dir_->str().c_str(), 0755);
        ::chmod((dir_->str() + "/sub").c_str(), 0755);
        ::chmod((dir_->str() + "/sub/deeper").c_str(), 0);
        dir_->file("sub/deeper/new.txt"); // a change, so that the directory is read again
        // The superuser reads every directory; checked as another user, it cannot.
        const bool root = ::geteuid() == 0;
        const int fsuid = root ? ::setfsuid(65534) : 0;
        QTRY_COMPARE(w_->tree()->directory(), dir_->str() + "/sub");
        if (root) {
            ::setfsuid(static_cast<uid_t>(fsuid));
        }
        ::chmod((dir_->str() + "/sub/deeper").c_str(), 0755);
        const QString message = w_->child<QStatusBar>("StatBar")->currentMessage();
        QCOMPARE(message, QString::fromStdString(dir_->str() +
                                                 "/sub/deeper can no longer be read; showing " +
                                                 dir_->str() + "/sub"));
    }

    void examplesApplyAsALoadDoes()
    {
        for (const lexfold::listing::Example &e : lexfold::listing::examples()) {
            QAction *a =
                w_->child<QAction>((std::string("Example-") + std::string(e.name)).c_str());
            QVERIFY2(a != nullptr, e.name.data());
            a->trigger();
            QCOMPARE(w_->window->currentSettings(), e.settings);
            QCOMPARE(w_->child<QWidget>("Advanced")->isVisible(), e.settings.advanced);
            QCOMPARE(w_->window->currentSettingsFile(), QString());
        }
        w_->child<QAction>("Example-markdown")->trigger();
        QCOMPARE(w_->listing(), std::string("- [sub/](sub/)\r\n- [a.txt](a.txt)\r\n"
                                            "- [b\xFF.doc](b%FF.doc)\r\n"));
        w_->child<QAction>("Example-table")->trigger();
        QCOMPARE(w_->listing().substr(0, 8), std::string("a.txt;5;"));
    }

    void templateMenuInsertsMarkers()
    {
        w_->action("ShAdvanced")->trigger();
        auto *edit = w_->child<SettingMemo>("XMLFileEdit");
        edit->setValue("");
        emit edit->customContextMenuRequested(QPoint(5, 5));
        QMenu *markers = nullptr;
        QTRY_VERIFY((markers = w_->window->findChild<QMenu *>(QStringLiteral("InsertMarker"))));
        QStringList entries;
        for (QAction *a : markers->actions()) {
            entries << a->text().section(QLatin1Char('\t'), 0, 0);
        }
        QCOMPARE(entries, (QStringList{QStringLiteral("<#>"), QStringLiteral("<#.#>"),
                                       QStringLiteral("<#name>"), QStringLiteral("<#name:csv>"),
                                       QStringLiteral("<#url>"), QStringLiteral("<#ext>"),
                                       QStringLiteral("<#size>"), QStringLiteral("<#hsize>"),
                                       QStringLiteral("<#date>"), QStringLiteral("<#path>"),
                                       QStringLiteral("<#urlpath>"), QStringLiteral("<#depth>"),
                                       QStringLiteral("<#indent>")}));
        markers->actions()[4]->trigger();
        QCOMPARE(edit->value(), std::string("<#url>"));
        QCOMPARE(w_->listing(),
                 std::string("<br /><a href=\"sub/index.htm\">sub</a>\r\na.txtb%FF.doc"));
        static_cast<QWidget *>(markers->parent())->close();
    }
};

QTEST_MAIN(ListingFeaturesTest)
#include "ListingFeaturesTest.moc"
