// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "ui/DirectoryListBox.h"
#include "ui/DriveComboBox.h"
#include "ui/FileListBox.h"
#include "ui/ListingView.h"
#include "ui/SettingEdit.h"
#include "ui/SettingMemo.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>

#include <functional>

using lexfold::test::TempDir;
using lexfold::test::WindowFixture;
using namespace lexfold::ui;

// Declared ahead so that Trigger can take a MainWindowTest.
class MainWindowTest;
// One user action on the window, as a row of a data table.
using Trigger = std::function<void(MainWindowTest &)>;
// Lets a QTest data column hold a Trigger.
Q_DECLARE_METATYPE(Trigger)

class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    // cleanup resets the window before the directory it shows, which is the same order the members
    // would be destroyed in.
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<WindowFixture> w_;

    // Finds a SettingMemo by object name through the fixture.
    SettingMemo *memo(const char *name) const { return w_->child<SettingMemo>(name); }
    // Clicks once and then double-clicks at the middle of a row, as a user's double click does.
    void doubleClick(int row)
    {
        auto *tree = w_->child<DirectoryListBox>("DirectoryListBox2");
        const QPoint at = tree->rowRect(row).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

  private slots:
    void init()
    {
        // Two files in the root, one directory holding a file; the window opens on this directory.
        dir_ = std::make_unique<TempDir>();
        dir_->file("b.doc");
        dir_->file("A.txt");
        dir_->dir("sub");
        dir_->file("sub/inner.txt");
        w_ = std::make_unique<WindowFixture>(*dir_);
    }
    void cleanup()
    {
        w_.reset();
        dir_.reset();
    }

    void startUp()
    {
        // The window's object name and title are fixed strings, checked exactly.
        QCOMPARE(w_->window->objectName(), QStringLiteral("Lexfold"));
        QCOMPARE(w_->window->windowTitle(), QStringLiteral("Lexfold - Brenvik Software"));
        // At least 400 by 200, and wide enough that the basic controls never overlap.
        QCOMPARE(w_->window->minimumSize().height(), 200);
        QVERIFY(w_->window->minimumSize().width() >= 400);
        QVERIFY(w_->window->minimumSize().width() >=
                w_->child<QWidget>("Basic")->minimumSizeHint().width());
        // With the start settings directories are not listed and each file name is followed by CR
        // LF.
        QCOMPARE(w_->listing(), std::string("A.txt\r\nb.doc\r\n"));
        auto *filter = w_->child<SettingEdit>("FilTxt");
        // The filter starts disabled and at "*.*", so all files show.
        QVERIFY(!filter->isEnabled());
        QCOMPARE(filter->value(), std::string("*.*"));
        QVERIFY(w_->child<QWidget>("Basic")->isVisible());
        QVERIFY(!w_->child<QWidget>("Advanced")->isVisible());
        QCOMPARE(w_->window->focusWidget(), w_->dirList());
        QVERIFY(!w_->about->isVisible());
        QCOMPARE(w_->window->currentSettings(), lexfold::listing::ListingSettings::startup());
    }

    // Every trigger rebuilds: with Active off the rebuild empties the output area.
    void everyTriggerRebuilds_data()
    {
        // Each row is one action that changes a setting, the directory or the mask.
        QTest::addColumn<Trigger>("trigger");
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "XMLDirEdit", "XMLFileEdit"}) {
            // Each memo row sets "changed", which differs from every start value, so a change
            // event is sent.
            QTest::newRow(name) << Trigger(
                [name](MainWindowTest &t) { t.memo(name)->setValue("changed"); });
        }
        for (const char *name : {"CheckBox1", "CheckBox2"}) {
            QTest::newRow(name) << Trigger(
                [name](MainWindowTest &t) { t.w_->child<QCheckBox>(name)->toggle(); });
        }
        QTest::newRow("tree click") << Trigger([](MainWindowTest &t) {
            auto *tree = t.w_->child<DirectoryListBox>("DirectoryListBox2");
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->rowRect(t.w_->treeRow("sub")).center());
        });
        QTest::newRow("file list") << Trigger(
            [](MainWindowTest &t) { t.w_->child<FileListBox>("FileListBox1")->setMask("*.txt"); });
        QTest::newRow("FilTxt") << Trigger(
            [](MainWindowTest &t) { t.w_->child<SettingEdit>("FilTxt")->setValue("*.doc"); });
        QTest::newRow("Use Filter")
            << Trigger([](MainWindowTest &t) { t.w_->action("UseFilter")->trigger(); });
        QTest::newRow("Advanced") << Trigger(
            [](MainWindowTest &t) { t.w_->action("ShAdvanced")->trigger(); });
    }
    // Switching Active off must leave the current text alone; only the next rebuild, started by
    // the trigger, empties it.
    void everyTriggerRebuilds()
    {
        QFETCH(Trigger, trigger);
        w_->action("ProgActive")->trigger();
        QVERIFY(!w_->action("ProgActive")->isChecked());
        QCOMPARE(w_->listing(), std::string("A.txt\r\nb.doc\r\n")); // switching off keeps the text
        trigger(*this);
        QCOMPARE(w_->listing(), std::string());
        // Switching Active back on rebuilds and fills the output again.
        w_->action("ProgActive")->trigger();
        QVERIFY(!w_->listing().empty());
    }

    void settingsShowUpLive()
    {
        // Edit3 precedes each file name.
        memo("Edit3")->setValue("- ");
        QCOMPARE(w_->listing(), std::string("- A.txt\r\n- b.doc\r\n"));
        // Unchecking CheckBox2 lists directories; with Edit2 "]\r\n" the directory shows as
        // "[sub]" with its break.
        w_->child<QCheckBox>("CheckBox2")->setChecked(false);
        memo("Edit2")->setValue("]\r\n");
        QCOMPARE(w_->listing(), std::string("[sub]\r\n- A.txt\r\n- b.doc\r\n"));
        // Checking CheckBox1 drops the extensions from file names.
        w_->child<QCheckBox>("CheckBox1")->setChecked(true);
        QCOMPARE(w_->listing(), std::string("[sub]\r\n- A\r\n- b\r\n"));
        // In advanced mode the output comes from the two templates, "<#>" for a directory's name
        // and "<#.#>" for a file's name with its extension; the Edit3 prefix and CheckBox1 no
        // longer show.
        w_->action("ShAdvanced")->trigger();
        memo("XMLFileEdit")->setValue("<#.#>|");
        memo("XMLDirEdit")->setValue("D<#>|");
        QCOMPARE(w_->listing(), std::string("Dsub|A.txt|b.doc|"));
    }

    void nestedRebuildFinishesOutside()
    {
        // An event waiting when the rebuild lets events run changes a setting: the inner
        // rebuild runs to its end, and the outer one ends last with the values after it.
        QSignalSpy sets(w_->dirList(), &ListingView::listingChanged);
        // A zero timer fires the next time events are processed, which is during the rebuild
        // started by the next line.
        QTimer::singleShot(0, w_->window.get(), [this] { memo("Edit3")->setValue("* "); });
        // Edit4 follows each file name in place of CR LF.
        memo("Edit4")->setValue(";");
        QCOMPARE(w_->listing(), std::string("* A.txt;* b.doc;"));
        QCOMPARE(sets.count(), 4); // two rebuilds, each emptying first

        // Active switched off meanwhile: the outer rebuild still completes its text.
        QTimer::singleShot(0, w_->window.get(), [this] { w_->action("ProgActive")->trigger(); });
        memo("Edit4")->setValue("|");
        QVERIFY(!w_->action("ProgActive")->isChecked());
        QCOMPARE(w_->listing(), std::string("* A.txt|* b.doc|"));
    }

    void changeEventsOnlyOnRealChange()
    {
        // Edit1 starts as "[", so setting "[" again must send no signal.
        auto *edit1 = memo("Edit1");
        QSignalSpy changes(edit1, &SettingMemo::valueChanged);
        edit1->setValue("[");
        QCOMPARE(changes.count(), 0);
        edit1->setValue("(");
        QCOMPARE(changes.count(), 1);
        auto *filter = w_->child<SettingEdit>("FilTxt");
        QSignalSpy filterChanges(filter, &SettingEdit::valueChanged);
        // The filter already holds "*.*", and CheckBox1 is already unchecked, so neither sends a
        // signal nor rebuilds.
        filter->setValue("*.*");
        QCOMPARE(filterChanges.count(), 0);
        QSignalSpy rebuilds(w_->dirList(), &ListingView::listingChanged);
        w_->child<QCheckBox>("CheckBox1")->setChecked(false);
        QCOMPARE(rebuilds.count(), 0);
    }

    void valuesRoundTripThroughHolders()
    {
        auto *edit = memo("Edit3");
        // A tab, CR LF and a byte that is not UTF-8: value() must return the bytes exactly while
        // the text shown has "\n" and U+FFFD.
        const std::string value = "\t<li>\r\n  x\xff\r\n";
        edit->setValue(value);
        QCOMPARE(edit->value(), value);
        QCOMPARE(edit->toPlainText(), QString::fromUtf8("\t<li>\n  x\xef\xbf\xbd\n"));

        edit->setValue("");
        edit->setFocus();
        // In Edit3 Tab puts a tab into the text rather than moving focus, and Return adds CR LF to
        // the value.
        QTest::keyClick(edit, Qt::Key_Tab);
        QTest::keyClicks(edit, QStringLiteral("a"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->value(), std::string("\ta\r\n"));
        QVERIFY(edit->hasFocus());
        // The typed "\ta\r\n" shows before each file name.
        QCOMPARE(w_->listing(), std::string("\ta\r\nA.txt\r\n\ta\r\nb.doc\r\n"));

        w_->action("ShAdvanced")->trigger();
        auto *templ = memo("XMLDirEdit");
        templ->setFocus();
        // In a template Tab moves focus away and leaves the value unchanged.
        QTest::keyClick(templ, Qt::Key_Tab);
        QVERIFY(!templ->hasFocus());
        QCOMPARE(templ->value(), std::string("<br /><a href=\"<#>/index.htm\"><#></a>\r\n"));
        // A value with a NUL keeps only the bytes before it.
        memo("XMLFileEdit")->setValue(std::string("cut\0here", 8));
        QCOMPARE(memo("XMLFileEdit")->value(), std::string("cut"));
    }

    void browsingIntoASubdirectoryAndBack()
    {
        const int sub = w_->treeRow("sub");
        QVERIFY(sub >= 0);
        auto *tree = w_->child<DirectoryListBox>("DirectoryListBox2");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->rowRect(sub).center());
        // A single click selects a row but does not change directory.
        QCOMPARE(w_->listing(), std::string("A.txt\r\nb.doc\r\n")); // a single click does not move
        doubleClick(sub);
        QCOMPARE(w_->listing(), std::string("inner.txt\r\n"));
        // Entering a directory also changes the process's current directory.
        QCOMPARE(std::filesystem::current_path(), dir_->path() / "sub");
        // The parent shows in the tree under the last part of the temporary directory's path.
        const QString parent = QString::fromStdString(dir_->path().filename().string());
        const int up = w_->treeRow(parent);
        QVERIFY(up >= 0);
        tree->setCurrentRow(up);
        // Return on the current row opens it like a double click.
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(w_->listing(), std::string("A.txt\r\nb.doc\r\n"));
        QCOMPARE(std::filesystem::current_path(), dir_->path());
    }

    void choosingADriveGoesToItsCurrentDirectory()
    {
        auto *drives = w_->child<DriveComboBox>("DriveComboBox1");
        auto *tree = w_->child<DirectoryListBox>("DirectoryListBox2");
        // The first drive is "/".
        QCOMPARE(drives->itemText(0), QStringLiteral("/"));
        doubleClick(w_->treeRow("sub"));
        const int here = drives->currentIndex();
        QCOMPARE(drives->itemText(here).toStdString(), tree->root());
        // Activating the current drive goes back to the directory last visited in it, and the
        // tree's first row shows its root.
        emit drives->activated(here);
        QCOMPARE(tree->directory(), (dir_->path() / "sub").string()); // the last one visited
        QCOMPARE(tree->rowText(0).toStdString(), tree->root());
        QCOMPARE(w_->listing(), std::string("inner.txt\r\n"));
    }

    // On a file system that tells case apart, "sub" and "Sub" are separate directories with
    // separate listings.
    void directoriesDifferingInCaseAreDifferentDirectories()
    {
        dir_->dir("Sub");
        dir_->file("Sub/upper.txt");
        auto *list = w_->child<FileListBox>("FileListBox1");
        QSignalSpy reads(list, &FileListBox::changed);
        list->setDirectory((dir_->path() / "sub").string());
        QCOMPARE(w_->listing(), std::string("inner.txt\r\n"));
        list->setDirectory((dir_->path() / "Sub").string());
        QCOMPARE(w_->listing(), std::string("upper.txt\r\n"));
        // "Sub/." names the same directory as "Sub", so it is not read again and the count stays
        // at 2.
        list->setDirectory((dir_->path() / "Sub/.").string()); // the same directory: no reading
        QCOMPARE(reads.count(), 2);
    }

    void maskChangeRebuildsTwice()
    {
        QSignalSpy sets(w_->dirList(), &ListingView::listingChanged);
        QSignalSpy reads(w_->child<FileListBox>("FileListBox1"), &FileListBox::changed);
        // With the filter off the mask stays "*.*", so no directory is read.
        w_->child<SettingEdit>("FilTxt")->setValue("*.txt");
        QCOMPARE(reads.count(), 0); // filter off: the mask stays "*.*"
        sets.clear();
        // UseFilter checks FCB and enables FilTxt, so the two stay in step; the mask becomes
        // "*.txt", one read follows, and the four listing signals are two rebuilds, each emptying
        // first.
        w_->action("UseFilter")->trigger();
        QVERIFY(w_->child<QCheckBox>("FCB")->isChecked());
        QVERIFY(w_->child<SettingEdit>("FilTxt")->isEnabled());
        QCOMPARE(reads.count(), 1);
        QCOMPARE(sets.count(), 4);
        QCOMPARE(w_->listing(), std::string("A.txt\r\n"));
        sets.clear();
        // Clicking FCB unchecks UseFilter as well and again rebuilds twice.
        w_->child<QCheckBox>("FCB")->click();
        QVERIFY(!w_->action("UseFilter")->isChecked());
        QVERIFY(!w_->child<SettingEdit>("FilTxt")->isEnabled());
        QCOMPARE(sets.count(), 4);
        QCOMPARE(w_->listing(), std::string("A.txt\r\nb.doc\r\n"));
    }

    void vanishedDirectoryShowsErrorAndKeepsGoing()
    {
        doubleClick(w_->treeRow("sub"));
        QCOMPARE(w_->listing(), std::string("inner.txt\r\n"));
        // The directory is removed while it is shown; a later rebuild uses the last reading and
        // shows the old file.
        std::filesystem::remove_all(dir_->path() / "sub");
        memo("Edit3")->setValue("- ");
        QCOMPARE(w_->listing(), std::string("- inner.txt\r\n")); // the latest reading
        w_->child<SettingEdit>("FilTxt")->setValue("*.txt");
        // Switching the filter on re-reads the vanished directory, which gives exactly one error
        // box with the directory's name and the system's reason.
        const QStringList errors =
            lexfold::test::errorBoxesDuring([this] { w_->action("UseFilter")->trigger(); });
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(QStringLiteral("Lexfold: Cannot read directory ")),
                 qPrintable(errors[0]));
        QVERIFY(errors[0].endsWith(QStringLiteral(": No such file or directory.")));

        const QString parent = QString::fromStdString(dir_->path().filename().string());
        // Going back to the parent works, and the "*.txt" filter set meanwhile still applies.
        doubleClick(w_->treeRow(parent));
        QCOMPARE(w_->listing(), std::string("- A.txt\r\n")); // the filter set meanwhile holds

        dir_->dir("gone");
        w_->action("ProgActive")->trigger();
        w_->action("ProgActive")->trigger();
        auto *tree = w_->child<DirectoryListBox>("DirectoryListBox2");
        // The directory is read again so that "gone" is in the tree, then removed before it is
        // opened.
        w_->window->openDirectory(dir_->str()); // refresh so that "gone" is listed
        std::filesystem::remove(dir_->path() / "gone");
        const QStringList more =
            lexfold::test::errorBoxesDuring([&] { doubleClick(w_->treeRow("gone")); });
        QCOMPARE(more.size(), 1);
        // The failed opening leaves the tree on the directory it was in.
        QCOMPARE(tree->directory(), dir_->str());
    }

    void splittersCloseAPaneDraggedBelowItsMinimum()
    {
        auto *splitter = w_->child<QSplitter>("Splitter1");
        QCOMPARE(splitter->handleWidth(), 5);
        QSplitterHandle *handle = splitter->handle(1);
        // Sends press, move and release straight to the handle, in the handle's coordinates, with
        // the left button held during the move.
        auto drag = [handle](int dx) {
            const QPoint from = handle->rect().center();
            const QPoint to = from + QPoint(dx, 0);
            QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from),
                              Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(handle, &press);
            QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(handle, &move);
            QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to),
                                Qt::LeftButton, Qt::NoButton, {});
            QApplication::sendEvent(handle, &release);
        };
        const int start = splitter->sizes().constFirst();
        drag(-40);
        // A 40-pixel drag moves the first pane's edge by exactly 40 while the pane stays above its
        // minimum.
        QCOMPARE(splitter->sizes().constFirst(), start - 40); // still above the minimum
        // This drag would leave the first pane 10 pixels wide, below its minimum, so it closes to
        // 0.
        drag(-(start - 40) + 10);
        QCOMPARE(splitter->sizes().constFirst(), 0); // closed, not left at 10
        drag(100);
        QVERIFY(splitter->sizes().constFirst() > 30); // dragged out again, it opens
        drag(2000);
        // Even a 2000-pixel drag leaves the last pane, the output area, at least 30 pixels wide.
        QVERIFY(splitter->sizes().constLast() >= 30); // the output area keeps its minimum

        // Esc during a drag cancels it.
        drag(-2000);
        drag(150);
        const QList<int> before = splitter->sizes();
        const QPoint from = handle->rect().center();
        const QPoint to = from + QPoint(-80, 0);
        QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(handle, &press);
        QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(handle, &move);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape goes to the output area, not to the handle, yet it still cancels the drag, so the
        // release changes nothing.
        QApplication::sendEvent(w_->dirList(), &escape);
        QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, {});
        QApplication::sendEvent(handle, &release);
        QCOMPARE(splitter->sizes(), before);
    }

    void hintsFollowTheMouse()
    {
        auto *bar = w_->child<QStatusBar>("StatBar");
        auto *edit1 = memo("Edit1");
        // The cursor is placed over the widget before the Enter event is sent, and QTRY_COMPARE
        // waits because the hint may reach the status bar later.
        QCursor::setPos(edit1->mapToGlobal(edit1->rect().center()));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(edit1, &enter);
        QTRY_COMPARE(bar->currentMessage(),
                     QStringLiteral("Lexfold is free software by Brenvik Software"));
        auto *check = w_->child<QCheckBox>("CheckBox2");
        // Each widget has its own hint, which replaces the one before it.
        QCursor::setPos(check->mapToGlobal(check->rect().center()));
        QApplication::sendEvent(check, &enter);
        QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Dont show directory's in the list"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
