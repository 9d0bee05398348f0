// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "platform/SafeWrite.h"
#include "platform/TreeListingRun.h"
#include "settings/SettingsRecord.h"
#include "ui/ListingView.h"
#include "ui/SettingEdit.h"
#include "ui/SettingMemo.h"
#include "ui/TreeReading.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using lexfold::listing::ListingSettings;
using lexfold::test::TempDir;
using lexfold::test::WindowFixture;
using namespace lexfold::ui;

// Declared ahead so that Change can take a reference to the test object before its class is
// defined.
class TreeWindowTest;
// One user action on the tree's controls, as a row of a data table.
using Change = std::function<void(TreeWindowTest &)>;
// Registering the std::function type lets it be a column of a QTest data table, so each row
// carries its own action.
Q_DECLARE_METATYPE(Change)
using Check = std::function<bool(const ListingSettings &)>;
// A test on the window's values; a row passes only if it holds after the change and fails for the
// values at startup.
Q_DECLARE_METATYPE(Check)

// The window's tree: its controls, its reading off the interface's thread and its following
// of the disk.
class TreeWindowTest : public QObject {
    Q_OBJECT

  private:
    // Both are made again for each test function in init; the window is made from the directory,
    // so the directory must outlive it.
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<WindowFixture> w_;

    // The controls are found by object name on every call, so they stay valid after bigTree or a
    // test replaces the window.
    QSpinBox *depth() const { return w_->child<QSpinBox>("TreeDepth"); }
    SettingEdit *exclude() const { return w_->child<SettingEdit>("ExclTxt"); }
    TreeReading *reading() const { return w_->child<TreeReading>("TreeReading1"); }
    QString note() const
    {
        // A hidden label counts as no note, so tests compare against an empty QString whatever
        // text it last held.
        auto *state = w_->child<QLabel>("TreeState");
        return state->isVisible() ? state->text() : QString();
    }
    // What the lister writes for the window's values now.
    std::string listerListing() const
    {
        // Builds the listing directly from the directory and the window's current values; tests
        // use it as the expected text once the reading has ended.
        return lexfold::platform::buildTreeListing(dir_->str(), w_->window->currentSettings());
    }
    // A tree big enough that its reading is still under way when the next change comes, made
    // before the window starts so that no following of the disk reads it again meanwhile.
    void bigTree()
    {
        // The old window is destroyed first, so nothing watches the directory while 60
        // subdirectories with 40 files each (2400 files) are written.
        w_.reset();
        for (int d = 0; d < 60; ++d) {
            const std::string sub = "many/d" + std::to_string(d);
            dir_->dir(sub);
            for (int f = 0; f < 40; ++f) {
                dir_->file(sub + "/f" + std::to_string(f) + ".txt");
            }
        }
        // The new window starts at depth 1, so the big tree is read only once a test changes the
        // depth.
        w_ = std::make_unique<WindowFixture>(*dir_);
    }

  private slots:
    // Runs before each test function: the tree holds hidden files and directories, a build
    // directory to exclude, a nested file and non-ASCII names.
    void init()
    {
        dir_ = std::make_unique<TempDir>();
        dir_->file("A.txt");
        dir_->file("b.doc");
        dir_->file(".hidden");
        dir_->dir("sub/deeper");
        dir_->dir("sub/.dot");
        dir_->dir("build");
        dir_->file("sub/inner.txt");
        dir_->file("sub/deeper/y.txt");
        dir_->file("sub/.dot/z.txt");
        dir_->file("build/out.o");
        dir_->dir("Ärger");
        dir_->file("Ärger/ü.txt");
        w_ = std::make_unique<WindowFixture>(*dir_);
    }
    // Clears the window before the directory it lists and watches.
    void cleanup()
    {
        w_.reset();
        dir_.reset();
    }

    void startsAsOneDirectory()
    {
        QCOMPARE(depth()->value(), 1);
        QCOMPARE(depth()->text(), QStringLiteral("1"));
        QVERIFY(exclude()->value().empty());
        QVERIFY(w_->action("ListHidden")->isChecked());
        QVERIFY(!w_->action("FollowLinks")->isChecked());
        QVERIFY(!w_->action("OneFileSystem")->isChecked());
        QVERIFY(!reading()->reading());
        // At depth 1 only the three files of the top directory are listed, with CR LF line ends,
        // hidden file included, and no subdirectory content.
        QCOMPARE(w_->listing(), std::string(".hidden\r\nA.txt\r\nb.doc\r\n"));
        QCOMPARE(note(), QString());
    }

    // Each control sets its value, which a settings file keeps and brings back.
    void controlsSetStoredValues_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Check>("check");
        // Two Up presses from the starting depth of 1 give 3.
        QTest::newRow("depth by keys") << Change([](TreeWindowTest &t) {
            t.depth()->setFocus();
            QTest::keyClick(t.depth(), Qt::Key_Up);
            QTest::keyClick(t.depth(), Qt::Key_Up);
        }) << Check([](const ListingSettings &s) { return s.depth == 3; });
        // One Down press from 1 gives 0, the value the row calls the whole tree.
        QTest::newRow("whole tree") << Change([](TreeWindowTest &t) {
            t.depth()->setFocus();
            QTest::keyClick(t.depth(), Qt::Key_Down);
        }) << Check([](const ListingSettings &s) { return s.depth == 0; });
        QTest::newRow("exclude typed") << Change([](TreeWindowTest &t) {
            // ExcludeView is triggered before the keys are typed into the exclude field.
            t.w_->action("ExcludeView")->trigger();
            QTest::keyClicks(t.exclude(), QStringLiteral("build;*.o"));
        }) << Check([](const ListingSettings &s) { return s.exclude == "build;*.o"; });
        QTest::newRow("hidden off")
            << Change([](TreeWindowTest &t) { t.w_->action("ListHidden")->trigger(); })
            << Check([](const ListingSettings &s) { return !s.hidden; });
        QTest::newRow("follow links")
            << Change([](TreeWindowTest &t) { t.w_->action("FollowLinks")->trigger(); })
            << Check([](const ListingSettings &s) { return s.followLinks; });
        QTest::newRow("one file system")
            << Change([](TreeWindowTest &t) { t.w_->action("OneFileSystem")->trigger(); })
            << Check([](const ListingSettings &s) { return s.oneFileSystem; });
    }
    // Checks a value both ways through a file: the changed values are saved by the window, the
    // startup values are written straight from a record, and loading each brings back exactly
    // those values.
    void controlsSetStoredValues()
    {
        QFETCH(Change, change);
        QFETCH(Check, check);
        const ListingSettings startup = w_->window->currentSettings();
        change(*this);
        const ListingSettings changed = w_->window->currentSettings();
        QVERIFY(check(changed));
        // Fails a row whose change left the checked value as it was at startup.
        QVERIFY(!check(startup));
        const TempDir files;
        const std::string saved = (files / "changed.ini");
        w_->window->SaveFile(saved);
        const std::string plain = (files / "startup.ini");
        // Written without the window, so this file holds the startup values even though the window
        // now holds changed ones.
        lexfold::platform::writeFileSafely(plain, lexfold::settings::writeRecord(startup).bytes());
        w_->window->loadSettingsFile(plain);
        QCOMPARE(w_->window->currentSettings(), startup);
        w_->window->loadSettingsFile(saved);
        QCOMPARE(w_->window->currentSettings(), changed);
        // Whatever the value, the listing is the lister's for it.
        QTRY_VERIFY(!reading()->reading());
        QCOMPARE(w_->listing(), listerListing());
    }

    // The window lists a tree exactly as the lister does, whichever values make it a tree.
    void treeListedAsTheListerDoes_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("whole tree") << 0 << QString() << true;
        QTest::newRow("two levels") << 2 << QString() << true;
        QTest::newRow("excluded names") << 0 << QStringLiteral("build;*.doc") << true;
        QTest::newRow("no hidden names") << 0 << QString() << false;
        QTest::newRow("one level, excluded") << 1 << QStringLiteral("*.TXT") << true;
        QTest::newRow("one level, no hidden") << 1 << QString() << false;
    }
    void treeListedAsTheListerDoes()
    {
        QFETCH(int, levels);
        QFETCH(QString, excluded);
        QFETCH(bool, hidden);
        w_->child<QCheckBox>("CheckBox2")->setChecked(false);
        depth()->setValue(levels);
        exclude()->setText(excluded);
        if (!hidden) {
            w_->action("ListHidden")->trigger();
        }
        // QTRY_VERIFY polls until the reading that the new values started is done.
        QTRY_VERIFY(!reading()->reading());
        const std::string expected = listerListing();
        QCOMPARE(w_->listing(), expected);
        // For the whole tree the expected text must reach a file two levels down, so two shallow
        // listings cannot pass by matching.
        QVERIFY(levels != 0 || expected.find("sub/deeper/y.txt") != std::string::npos);
        QCOMPARE(note(), QString());
    }

    // A change while a tree is read starts the reading again: the listing of the values before
    // it is never shown.
    void changeDuringReadingRestarts()
    {
        // The big tree keeps the reading running long enough for the next steps to happen during
        // it.
        bigTree();
        std::vector<std::string> shown;
        connect(w_->dirList(), &ListingView::listingChanged, this,
                [this, &shown] { shown.push_back(w_->listing()); });
        depth()->setValue(0);
        // Setting depth 0 starts the reading at once, and the note shows its progress while it
        // runs.
        QVERIFY(reading()->reading());
        QVERIFY(note().startsWith(QStringLiteral("Reading the tree: ")));
        // Changing Edit3 mid-reading must discard the reading with the old values.
        w_->child<SettingMemo>("Edit3")->setValue("- ");
        QTRY_VERIFY(!reading()->reading());
        const std::string expected = listerListing();
        // The expected text contains the new "- " prefix, so a listing that matches it was built
        // with the value set during the reading.
        QVERIFY(expected.find("- many/d59/f9.txt\r\n") != std::string::npos);
        QCOMPARE(w_->listing(), expected);
        // Waits so that any late result of the abandoned reading would still reach shown.
        QTest::qWait(100);
        for (const std::string &listing : shown) {
            // Every listing shown is either empty or the final one; none holds the values from
            // before the change.
            QVERIFY(listing.empty() || listing == expected);
        }
        QCOMPARE(shown.back(), expected);
        // The connection captures the local vector by reference, so it is removed before the
        // vector goes out of scope.
        disconnect(w_->dirList(), nullptr, this, nullptr);
    }

    // Active off stops a reading: nothing is shown until Active is on again.
    void activeOffStopsTheReading()
    {
        bigTree();
        depth()->setValue(0);
        QVERIFY(reading()->reading());
        // Turning Active off ends the reading at once and clears its note.
        w_->action("ProgActive")->trigger();
        QVERIFY(!reading()->reading());
        QCOMPARE(note(), QString());
        // Waits longer than the reading would need, so a reading that kept running would have had
        // time to show a listing.
        QTest::qWait(300);
        QCOMPARE(w_->listing(), std::string());
        w_->action("ProgActive")->trigger();
        QTRY_VERIFY(!reading()->reading());
        QCOMPARE(w_->listing(), listerListing());
    }

    void unreadableDirectoriesAreCounted()
    {
        w_.reset();
        dir_->dir("locked");
        dir_->dir("sub/locked too");
        dir_->file("locked/secret.txt");
        // The directories that must stay readable get 0755, and the two locked ones get no
        // permissions at all.
        for (const char *path : {"", "/sub", "/sub/deeper", "/build", "/Ärger"}) {
            ::chmod((dir_->str() + path).c_str(), 0755);
        }
        ::chmod((*dir_ / "locked").c_str(), 0);
        ::chmod((*dir_ / "sub/locked too").c_str(), 0);
        // The superuser reads every directory; the window is made as another user, whose
        // threads then read as that user too.
        const bool root = ::geteuid() == 0;
        // setfsuid returns the previous id, which is restored once the window, and so its reading
        // threads, exist.
        const int fsuid = root ? ::setfsuid(65534) : 0;
        w_ = std::make_unique<WindowFixture>(*dir_);
        if (root) {
            ::setfsuid(static_cast<uid_t>(fsuid));
        }
        depth()->setValue(0);
        QTRY_VERIFY(!reading()->reading());
        // The two locked directories are counted, while everything else in the tree is still
        // listed.
        QCOMPARE(note(), QStringLiteral("2 directories could not be read"));
        QVERIFY(w_->listing().find("sub/deeper/y.txt") != std::string::npos);
        // Files inside a locked directory do not appear.
        QVERIFY(w_->listing().find("secret") == std::string::npos);
        depth()->setValue(1);
        // Going back to one level clears the note about unreadable directories.
        QCOMPARE(note(), QString());
        ::chmod((*dir_ / "locked").c_str(), 0755);
        ::chmod((*dir_ / "sub/locked too").c_str(), 0755);
    }

    // The listing follows the disk below the listed directory, and keeps showing the tree until
    // the new reading replaces it.
    void followsTheDiskInSubdirectories()
    {
        depth()->setValue(0);
        QTRY_VERIFY(!reading()->reading());
        QVERIFY(w_->listing().find("sub/deeper/new.txt") == std::string::npos);
        // The spy is created only after the first reading, so it counts only the listings caused
        // by the disk changes.
        QSignalSpy shown(w_->dirList(), &ListingView::listingChanged);
        dir_->file("sub/deeper/new.txt");
        QTRY_VERIFY(w_->listing().find("sub/deeper/new.txt\r\n") != std::string::npos);
        // Exactly one change of listing: the old tree stays on show until the new reading replaces
        // it, with no empty listing in between.
        QCOMPARE(shown.count(), 1);
        std::filesystem::remove(*dir_ / "sub/.dot/z.txt");
        QTRY_VERIFY(w_->listing().find("z.txt") == std::string::npos);
        QCOMPARE(w_->listing(), listerListing());
        // A directory made since is followed too.
        dir_->dir("sub/deeper/new dir");
        // The new directory has to appear, matching the lister's text, before a file inside it is
        // added.
        QTRY_COMPARE(w_->listing(), listerListing());
        dir_->file("sub/deeper/new dir/newest.txt");
        // The file in the new directory shows that the directory itself is now being followed.
        QTRY_VERIFY(w_->listing().find("sub/deeper/new dir/newest.txt") != std::string::npos);
    }
};

// Provides main, which runs every private slot as a test, with init and cleanup around each one.
QTEST_MAIN(TreeWindowTest)
#include "TreeWindowTest.moc"
