// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "settings/SettingsRecord.h"
#include "ui/ErrorBox.h"
#include "ui/FileListBox.h"
#include "ui/ListingView.h"
#include "ui/MenuBar.h"
#include "ui/SettingEdit.h"
#include "ui/SettingMemo.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using lexfold::listing::ListingSettings;
using lexfold::test::answerFileDialog;
using lexfold::test::errorBoxesDuring;
using lexfold::test::readBytes;
using lexfold::test::TempDir;
using lexfold::test::WindowFixture;
using namespace lexfold::ui;

// Each slot gets a fresh main window over fresh temporary directories, because init and cleanup
// run around every slot.
class CommandsTest : public QObject {
    Q_OBJECT

  private:
    // This is the directory the window lists: a.txt, b.doc and the subdirectory docs.
    std::unique_ptr<TempDir> dir_;
    // A second directory holds the settings files, so writing them leaves the listing of dir_
    // unchanged.
    std::unique_ptr<TempDir> files_;
    std::unique_ptr<WindowFixture> w_;

    // Keys go to the focused widget when there is one, so shortcuts behave as if typed into a
    // field; otherwise they go to the main window.
    QWidget *focusTarget() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget() : w_->window.get();
    }
    // Keys reach the commands through the active window; after a dialog closes, the main
    // window becomes active again only a moment later.
    void press(QKeyCombination key)
    {
        if (QApplication::activeWindow() != w_->window.get()) {
            w_->window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w_->window.get()));
        }
        QTest::keyClick(focusTarget(), key.key(), key.keyboardModifiers());
    }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }
    // Gives the path of a settings file inside files_.
    QString file(const char *name) const { return QString::fromStdString(*files_ / name); }
    // Writes the plain record bytes of s as a settings file for a later load.
    void writeSettings(const char *name, const ListingSettings &s) const
    {
        files_->file(name, lexfold::settings::writeRecord(s).bytes());
    }
    // QIcon has no equality, so icons are compared by their rendered 16 by 16 images.
    static QImage imageOf(const QIcon &icon) { return icon.pixmap(16, 16).toImage(); }
    // Opens a drop-down of the menu bar by clicking its button, then picks an entry with the
    // keyboard: the first entry is highlighted on opening, Down moves on, Enter chooses.
    void chooseFromMenu(const char *menuName, int downs)
    {
        // The drop-down is opened by clicking the centre of its menu action's rectangle in the
        // bar.
        auto *bar = w_->child<TMenuBar>("MenuBar2")->bar();
        auto *menu = w_->child<QMenu>(menuName);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        // QTRY polls because the drop-down opens and highlights its first entry only after events
        // are processed.
        QTRY_VERIFY(menu->isVisible());
        QTRY_VERIFY(menu->activeAction() != nullptr);
        QCOMPARE(menu->activeAction(), menu->actions().constFirst());
        for (int i = 0; i < downs; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
    }

  private slots:
    void init()
    {
        dir_ = std::make_unique<TempDir>();
        files_ = std::make_unique<TempDir>();
        dir_->file("a.txt");
        dir_->file("b.doc");
        dir_->dir("docs");
        // The window is built to list dir_; it must be active before the first key press.
        w_ = std::make_unique<WindowFixture>(*dir_);
        w_->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->window.get()));
    }
    void cleanup()
    {
        w_.reset();
        dir_.reset();
        files_.reset();
    }

    void commandsAsDefined()
    {
        const char *order[] = {"LoadSettings", "SaveSettings",   "SaveAs",   "ExitProg",
                               "ProgActive",   "AboutView",      "CopyAll",  "CopySel",
                               "ShAdvanced",   "ToolBarVisible", "UseFilter"};
        // Only direct children of ActionList1 are taken, in the order they are held.
        QList<QAction *> actions =
            w_->child<QObject>("ActionList1")
                ->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(actions.size(), 11);
        for (int i = 0; i < 11; ++i) {
            QCOMPARE(actions[i]->objectName(), QString::fromLatin1(order[i]));
        }
        // An action's text carries its shortcut after a tab.
        QCOMPARE(w_->action("CopyAll")->text(), QStringLiteral("Copy All\tShift+Ctrl+C"));
        QCOMPARE(w_->action("SaveSettings")->text(), QStringLiteral("SaveSettings\tCtrl+S"));
        QCOMPARE(w_->action("ExitProg")->text(), QStringLiteral("Exit\tAlt+F4"));
        QCOMPARE(w_->action("ToolBarVisible")->text(), QStringLiteral("Tool Bar"));
        // At start-up the program is active, the tool bar is shown, and Copy Selection is disabled
        // because nothing is selected.
        QVERIFY(w_->action("ProgActive")->isChecked());
        QVERIFY(w_->action("ToolBarVisible")->isChecked());
        QVERIFY(!w_->action("CopySel")->isEnabled());
        QCOMPARE(imageOf(w_->action("ProgActive")->icon()),
                 imageOf(QIcon(QStringLiteral(":/images/3-active-on.png"))));
        // Collects the menu bar's top-level titles in bar order.
        QStringList bar;
        for (QAction *a : w_->child<TMenuBar>("MenuBar2")->bar()->actions()) {
            bar << a->text();
        }
        QCOMPARE(bar, (QStringList{QStringLiteral("File"), QStringLiteral("Edit"),
                                   QStringLiteral("Tools"), QStringLiteral("Info")}));
    }

    void shortcutsRunCommands()
    {
        // F9 toggles Active, and its icon follows the checked state.
        press(Qt::Key_F9);
        QVERIFY(!w_->action("ProgActive")->isChecked());
        QCOMPARE(imageOf(w_->action("ProgActive")->icon()),
                 imageOf(QIcon(QStringLiteral(":/images/7-active-off.png"))));
        press(Qt::Key_F9);
        QVERIFY(w_->action("ProgActive")->isChecked());
        // The Basic listing at start-up is each file name followed by the start-up file postfix CR
        // LF, and docs does not appear.
        QCOMPARE(w_->dirList()->listing(), std::string("a.txt\r\nb.doc\r\n"));

        // F10 switches to the Advanced panel, whose listing comes from the templates: for docs,
        // <#> gives "docs"; for a.txt, <#.#> gives "a.txt" and <#> gives "a".
        press(Qt::Key_F10);
        QVERIFY(w_->child<QWidget>("Advanced")->isVisible());
        QVERIFY(!w_->child<QWidget>("Basic")->isVisible());
        QCOMPARE(w_->dirList()->listing(),
                 std::string("<br /><a href=\"docs/index.htm\">docs</a>\r\n"
                             "<br />Download: <a href=\"a.txt\">a</a>\r\n"
                             "<br />Download: <a href=\"b.doc\">b</a>\r\n"));
        press(Qt::Key_F10);
        QVERIFY(w_->child<QWidget>("Basic")->isVisible());

        w_->child<SettingEdit>("FilTxt")->setValue("*.doc;*.TXT");
        // Ctrl+F turns Use Filter on, and the FCB check box mirrors it; "*.TXT" still lets a.txt
        // through, so the match ignores case.
        press(Qt::CTRL | Qt::Key_F);
        QVERIFY(w_->child<QCheckBox>("FCB")->isChecked());
        QCOMPARE(w_->dirList()->listing(), std::string("a.txt\r\nb.doc\r\n"));
        w_->child<SettingEdit>("FilTxt")->setValue("*.doc");
        // The listing follows a change of the filter text with no further command.
        QCOMPARE(w_->dirList()->listing(), std::string("b.doc\r\n"));

        // The clipboard is seeded first so the comparison shows that Copy All replaced it.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        press(Qt::SHIFT | Qt::CTRL | Qt::Key_C);
        QCOMPARE(clipboard(), QStringLiteral("b.doc\r\n"));

        // Alt+F4 runs Exit, which hides the window.
        press(Qt::ALT | Qt::Key_F4);
        QVERIFY(!w_->window->isVisible());
    }

    void menuEntryHintShowsInTheStatusBar()
    {
        auto *bar = w_->child<TMenuBar>("MenuBar2")->bar();
        auto *file = w_->child<QMenu>("MenFile");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(file->menuAction()).center());
        // Opening the File menu highlights its first entry, Load Settings, and shows its hint in
        // the status bar; Down moves to Save Settings and its hint.
        QTRY_COMPARE(w_->child<QStatusBar>("StatBar")->currentMessage(),
                     QStringLiteral("Load previously saved settings from disk"));
        QTest::keyClick(file, Qt::Key_Down);
        QTRY_COMPARE(w_->child<QStatusBar>("StatBar")->currentMessage(),
                     QStringLiteral("Save current settings to disk"));
        QTest::keyClick(file, Qt::Key_Escape);
    }

    void menuEntriesRunCommands()
    {
        // Tools entries by position are 0 Active, 1 Advanced, 2 Use Filter and 3 Tool Bar.
        chooseFromMenu("MenTools", 2); // Use Filter
        QVERIFY(w_->action("UseFilter")->isChecked());
        chooseFromMenu("MenTools", 1); // Advanced
        QVERIFY(w_->child<QWidget>("Advanced")->isVisible());
        chooseFromMenu("MenTools", 0); // Active
        QVERIFY(!w_->action("ProgActive")->isChecked());
        // Turns Active on again before Copy All.
        chooseFromMenu("MenTools", 0);
        chooseFromMenu("MenEdit", 0); // Copy All
        QCOMPARE(clipboard().toStdString(), w_->dirList()->listing());
        chooseFromMenu("MenInfo", 0); // About
        QTRY_VERIFY(w_->about->isVisible());
    }

    void toolBarHiddenFloatedAndShown()
    {
        auto *tools = w_->child<QToolBar>("ToolBar2");
        // Hiding the tool bar leaves the menu bar visible.
        chooseFromMenu("MenTools", 3); // Tool Bar
        QVERIFY(tools->isHidden());
        QVERIFY(!w_->action("ToolBarVisible")->isChecked());
        QVERIFY(w_->child<TMenuBar>("MenuBar2")->isVisible());
        w_->action("ToolBarVisible")->trigger();
        QVERIFY(tools->isVisible());

        // The action tracks the tool bar's visibility however it changes, not only through its own
        // trigger.
        tools->hide(); // closed some other way
        QVERIFY(!w_->action("ToolBarVisible")->isChecked());
        tools->show();
        QVERIFY(w_->action("ToolBarVisible")->isChecked());

        // Moves the tool bar to the bottom area, then makes it a floating tool window; the action
        // must still hide and show it, and it must stay floatable.
        w_->window->addToolBar(Qt::BottomToolBarArea, tools);
        QCOMPARE(w_->window->toolBarArea(tools), Qt::BottomToolBarArea);
        tools->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        tools->show();
        QVERIFY(tools->isWindow());
        w_->action("ToolBarVisible")->trigger();
        QVERIFY(tools->isHidden());
        w_->action("ToolBarVisible")->trigger();
        QVERIFY(tools->isVisible());
        QVERIFY(tools->isFloatable());
    }

    void copySelectionComesBeforeTheFocusedField()
    {
        auto *edit = w_->child<SettingMemo>("Edit1"); // Dir prefix: not in the listing
        edit->setValue("abc");
        edit->setFocus();
        edit->selectAll();
        QTRY_VERIFY(edit->hasFocus());

        // Characters 0 to 6 are "a.txt" and its CR LF; with a listing selection, Ctrl+C copies it
        // even though the field has the focus and its own selection.
        w_->dirList()->select(0, 7); // "a.txt" and its line break
        QVERIFY(w_->action("CopySel")->isEnabled());
        press(Qt::CTRL | Qt::Key_C);
        QCOMPARE(clipboard(), QStringLiteral("a.txt\r\n"));

        // Once the listing selection is cleared, Copy Selection is disabled and Ctrl+C copies the
        // focused field's selection instead.
        w_->dirList()->clearSelection();
        QVERIFY(!w_->action("CopySel")->isEnabled());
        edit->selectAll();
        press(Qt::CTRL | Qt::Key_C);
        QCOMPARE(clipboard(), QStringLiteral("abc"));
    }

    void copyKeepsWrappedLinesAndLineBreaks()
    {
        // Edit3 holds the file prefix, so each listed name gets 300 x's in front; the copy holds
        // only the listing's own CR LF line breaks.
        const std::string longName(300, 'x');
        w_->child<SettingMemo>("Edit3")->setValue(longName);
        w_->dirList()->selectAll();
        w_->action("CopySel")->trigger();
        QCOMPARE(clipboard().toStdString(), longName + "a.txt\r\n" + longName + "b.doc\r\n");
        QGuiApplication::clipboard()->clear();
        w_->child<SettingMemo>("Edit3")->setValue("");
        // Turns Active off; after that a field change leaves the listing area empty, so Copy All
        // puts an empty text on the clipboard.
        w_->action("ProgActive")->trigger();
        w_->child<SettingMemo>("Edit1")->setValue("x"); // Active off: the area is emptied
        w_->action("CopyAll")->trigger();
        QCOMPARE(clipboard(), QString());
    }

    void saveAsAtStartUpWritesThe124Bytes()
    {
        const QString path = file("first.ini");
        // No settings file is current yet, so Ctrl+S asks for a name through SaveDialog1; the
        // start-up values write exactly the 124 record bytes.
        answerFileDialog(w_->window.get(), "SaveDialog1", path,
                         [this] { press(Qt::CTRL | Qt::Key_S); });
        const std::string bytes = readBytes(path.toStdString());
        QCOMPARE(bytes.size(), std::size_t{124});
        QCOMPARE(bytes, lexfold::settings::writeRecord(ListingSettings::startup()).bytes());
        QCOMPARE(w_->window->currentSettingsFile(), path);

        // Save Settings now writes back without a dialog.
        w_->child<SettingMemo>("Edit3")->setValue("- ");
        press(Qt::CTRL | Qt::Key_S);
        // Edit3 gains the two bytes "- ", so the record grows from 124 to 126 bytes, and no block
        // follows because this is a record value.
        QCOMPARE(readBytes(path.toStdString()).size(), std::size_t{126});

        // Save As cancelled: nothing changes.
        answerFileDialog(w_->window.get(), "SaveDialog1", QString(),
                         [this] { press(Qt::Key_F12); });
        QCOMPARE(w_->window->currentSettingsFile(), path);
    }

    void saveFailureKeepsTheCurrentFile()
    {
        // The directory does not exist, so the file cannot be created.
        const QString bad = file("missing-dir/s.ini");
        QStringList errors;
        answerFileDialog(w_->window.get(), "SaveDialog1", bad,
                         [&] { errors = errorBoxesDuring([this] { press(Qt::Key_F12); }); });
        // The error box puts "Lexfold: " in front and ends the message with a dot.
        QCOMPARE(errors, QStringList{QStringLiteral("Lexfold: Cannot create file ") + bad +
                                     QLatin1Char('.')});
        // A failed save makes no file current.
        QCOMPARE(w_->window->currentSettingsFile(), QString());
    }

    void loadAppliesEveryFieldAndTheSwitches()
    {
        ListingSettings s = ListingSettings::startup();
        // Only record values change here, so the file is the record alone.
        s.filePrefix = "* ";
        s.filterText = "*.txt";
        s.useFilter = true;
        s.advanced = true;
        s.fileTemplate = "<#.#>;";
        writeSettings("adv.ini", s);
        answerFileDialog(w_->window.get(), "OpenDialog1", file("adv.ini"),
                         [this] { press(Qt::CTRL | Qt::Key_O); });
        QCOMPARE(w_->window->currentSettings(), s);
        QVERIFY(w_->child<QWidget>("Advanced")->isVisible());
        QVERIFY(!w_->child<QWidget>("Basic")->isVisible());
        QVERIFY(w_->child<QCheckBox>("FCB")->isChecked());
        QVERIFY(w_->child<SettingEdit>("FilTxt")->isEnabled());
        QCOMPARE(w_->child<FileListBox>("FileListBox1")->mask(), std::string("*.txt"));
        // Advanced mode with fileTemplate "<#.#>;" gives each file as its full name plus ";", and
        // only a.txt matches the mask.
        QCOMPARE(w_->dirList()->listing(), std::string("a.txt;")); // the mask leaves out "docs" too
        QCOMPARE(w_->window->currentSettingsFile(), file("adv.ini"));

        // Saves with Active off and the filter off; loading must uncheck Active, reset the mask to
        // "*.*", disable the filter field and leave the listing empty.
        s.active = false;
        s.useFilter = false;
        writeSettings("off.ini", s);
        answerFileDialog(w_->window.get(), "OpenDialog1", file("off.ini"),
                         [this] { press(Qt::CTRL | Qt::Key_O); });
        QCOMPARE(w_->window->currentSettingsFile(), file("off.ini"));
        QVERIFY(!w_->action("ProgActive")->isChecked());
        QCOMPARE(imageOf(w_->action("ProgActive")->icon()),
                 imageOf(QIcon(QStringLiteral(":/images/7-active-off.png"))));
        QCOMPARE(w_->child<FileListBox>("FileListBox1")->mask(), std::string("*.*"));
        QVERIFY(!w_->child<SettingEdit>("FilTxt")->isEnabled());
        QCOMPARE(w_->dirList()->listing(), std::string());

        // Save Settings writes back to the loaded file without a dialog.
        press(Qt::CTRL | Qt::Key_S);
        QCOMPARE(readBytes(file("off.ini").toStdString()),
                 lexfold::settings::writeRecord(s).bytes());
    }

    void loadFailures_data()
    {
        // Each row gives the file's bytes, the expected error box text or none, Edit1's directory
        // prefix afterwards, and whether the file becomes the current settings file.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("dirPrefix");
        QTest::addColumn<bool>("becomesCurrent");
        // Builds the record of a file with dirPrefix "X" and dirPostfix "Y", used whole or cut.
        const std::string full = [] {
            ListingSettings s = ListingSettings::startup();
            s.dirPrefix = "X";
            s.dirPostfix = "Y";
            s.advanced = true;
            return lexfold::settings::writeRecord(s).bytes();
        }();
        // An empty file fails while reading the version; nothing is applied, so Edit1 keeps the
        // start-up "[".
        QTest::newRow("empty") << QByteArray() << "Lexfold: Stream read error."
                               << "[" << false;
        // Version 0 reads without error and applies nothing, yet the file becomes current.
        QTest::newRow("version 0") << QByteArray("\0\0\0\0", 4) << QString() << "[" << true;
        // Four bytes of version, then five each for "X" and "Y", then two of the next text's four
        // length bytes: the first two texts are applied before the read fails.
        QTest::newRow("cut in field 4") << QByteArray::fromStdString(full.substr(0, 4 + 5 + 5 + 2))
                                        << "Lexfold: Stream read error."
                                        << "X" << false;
        // One byte short, so only the last switch, advanced, is missing.
        QTest::newRow("cut before Advanced")
            << QByteArray::fromStdString(full.substr(0, full.size() - 1))
            << "Lexfold: Stream read error."
            << "X" << false;
        // The only "X" in this record, dirPrefix, becomes a zero byte; the load succeeds and Edit1
        // shows the text up to that byte, which is empty.
        QTest::newRow("zero byte in a text")
            << QByteArray::fromStdString(full).replace("X", QByteArray("\0", 1)) << QString() << ""
            << true;
    }
    void loadFailures()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QFETCH(QString, dirPrefix);
        QFETCH(bool, becomesCurrent);
        files_->file("f.ini", content.toStdString());
        // errorBoxesDuring returns the texts of the error boxes shown during the dialog and the
        // load.
        const QStringList errors = errorBoxesDuring([this] {
            answerFileDialog(w_->window.get(), "OpenDialog1", file("f.ini"),
                             [this] { press(Qt::CTRL | Qt::Key_O); });
        });
        QCOMPARE(errors, error.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(QString::fromStdString(w_->child<SettingMemo>("Edit1")->value()), dirPrefix);
        QCOMPARE(w_->window->currentSettingsFile(), becomesCurrent ? file("f.ini") : QString());
        if (!becomesCurrent) {
            // the Advanced switch may have been read, but the panels did not follow
            QVERIFY(w_->child<QWidget>("Basic")->isVisible());
        }
    }

    // The start-up file cut at every length: each cut fails with the read error and leaves the
    // fields before the cut applied, the rest and the current file as they were.
    void loadOfTheStartupFileCutAtEveryLength()
    {
        // Every field differs from its start-up value, so each field the cut file applies is
        // visible.
        ListingSettings other;
        other.dirPrefix = "1";
        other.dirPostfix = "2";
        other.filePrefix = "3";
        other.filePostfix = "4";
        other.filterText = "5";
        other.dirTemplate = "6";
        other.fileTemplate = "7";
        other.hideExtension = true;
        other.dontListDirs = false;
        other.useFilter = true;
        other.active = false;
        other.advanced = true;
        writeSettings("other.ini", other);
        const ListingSettings startup = ListingSettings::startup();
        const std::string record = lexfold::settings::writeRecord(startup).bytes();
        // Where each field ends in the record.
        const std::size_t ends[] = {4 + 4 + 1,  9 + 4 + 1,   14 + 4,      18 + 4 + 2,
                                    24 + 4 + 3, 31 + 4 + 39, 74 + 4 + 41, 120,
                                    121,        122,         123,         124};
        // For a given cut, fields whose end is at or before it take their start-up value and the
        // rest keep other's; a cut at 20 applies the first three texts (ends 9, 14, 18).
        auto expected = [&](std::size_t cut) {
            ListingSettings s = other;
            std::size_t whole = 0;
            while (whole < 12 && ends[whole] <= cut) {
                ++whole;
            }
            std::string *texts[] = {&s.dirPrefix,  &s.dirPostfix,  &s.filePrefix,  &s.filePostfix,
                                    &s.filterText, &s.dirTemplate, &s.fileTemplate};
            const std::string *from[] = {&startup.dirPrefix,   &startup.dirPostfix,
                                         &startup.filePrefix,  &startup.filePostfix,
                                         &startup.filterText,  &startup.dirTemplate,
                                         &startup.fileTemplate};
            bool *flags[] = {&s.hideExtension, &s.dontListDirs, &s.useFilter, &s.active,
                             &s.advanced};
            const bool flagFrom[] = {startup.hideExtension, startup.dontListDirs, startup.useFilter,
                                     startup.active, startup.advanced};
            for (std::size_t f = 0; f < whole; ++f) {
                if (f < 7) {
                    *texts[f] = *from[f];
                } else {
                    *flags[f - 7] = flagFrom[f - 7];
                }
            }
            return s;
        };
        for (std::size_t cut = 0; cut < record.size(); ++cut) {
            // Reloading other.ini each round resets the values and makes it the current file
            // again.
            w_->window->loadSettingsFile(file("other.ini"));
            files_->file("cut.ini", record.substr(0, cut));
            QString error;
            try {
                // Called directly, so the failure arrives as an exception with the bare message
                // rather than as an error box.
                w_->window->loadSettingsFile(file("cut.ini"));
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
            }
            // Every cut is shorter than 124 bytes, so each one fails.
            QCOMPARE(error, QStringLiteral("Stream read error"));
            QCOMPARE(w_->window->currentSettings(), expected(cut));
            QCOMPARE(w_->window->currentSettingsFile(), file("other.ini"));
            // advanced ends at 124, so no cut applies it, and the Advanced panel set by other.ini
            // stays.
            QVERIFY(w_->child<QWidget>("Advanced")->isVisible()); // the panels did not follow
        }
    }

    void loadOfMissingOrSpecialFile()
    {
        QStringList errors = errorBoxesDuring([this] {
            answerFileDialog(w_->window.get(), "OpenDialog1", file("none.ini"),
                             [this] { press(Qt::CTRL | Qt::Key_O); });
        });
        // The message has the same prefix and closing dot as the other error boxes.
        QCOMPARE(errors, QStringList{QStringLiteral("Lexfold: Cannot open file ") +
                                     file("none.ini") + QLatin1Char('.')});
    }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A dot is added after a letter, a slash or a digit, and not after a dot, a bracket, an
        // exclamation mark or an empty message.
        QTest::newRow("letter") << "Stream read error"
                                << "Stream read error.";
        QTest::newRow("dot") << "Done."
                             << "Done.";
        QTest::newRow("slash") << "Cannot open file /tmp/"
                               << "Cannot open file /tmp/.";
        QTest::newRow("digit") << "code 7"
                               << "code 7.";
        QTest::newRow("bracket") << "(see above)"
                                 << "(see above)";
        QTest::newRow("bang") << "Stop!"
                              << "Stop!";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(lexfold::ui::errorBoxText(message), shown);
    }

    void aboutWindowHidesAndShowsAgain()
    {
        TBrenvik *about = w_->about;
        QCOMPARE(about->objectName(), QStringLiteral("Brenvik"));
        QCOMPARE(about->windowTitle(), QStringLiteral("About Brenvik Software"));
        // The about window stays on top and cannot be resized, because its minimum and maximum
        // sizes agree.
        QVERIFY(about->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(about->minimumSize(), about->maximumSize());
        w_->action("AboutView")->trigger();
        QVERIFY(about->isVisible());
        // Showing the about window leaves the main window enabled; Button1 only hides it, so the
        // next trigger shows the same window again.
        QVERIFY(w_->window->isEnabled()); // not modal
        about->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QVERIFY(!about->isVisible());
        w_->action("AboutView")->trigger();
        QVERIFY(about->isVisible());
    }

    void aboutWindowGivesTheLicence()
    {
        const QString text =
            w_->about->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        // The licence text must name the GPL terms and each library's licence, and hold the GPL
        // whole.
        for (const char *part :
             {"free software", "GNU General Public License",
              "either version 3 of the License, or (at your option) any later version",
              "WITHOUT ANY WARRANTY", "Qt 6", "GNU Lesser General Public License, version 3",
              "Unicode-DFS-2016", "CLI11", "BSD-3-Clause",
              // The licence itself, whole, from its title to its last section.
              "GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007",
              "END OF TERMS AND CONDITIONS", "<https://www.gnu.org/licenses/why-not-lgpl.html>."}) {
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        }
        QVERIFY(!text.contains(QStringLiteral("freeware")));
    }
};

// Creates the application and runs each private slot in turn, with init before and cleanup after
// each; the moc include supplies the Q_OBJECT code for this class defined in a .cpp file.
QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
