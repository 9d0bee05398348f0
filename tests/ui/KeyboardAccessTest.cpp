// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "ui/AccessibleNames.h"
#include "ui/DirectoryListBox.h"
#include "ui/SettingMemo.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <string_view>

using lexfold::test::TempDir;
using lexfold::test::WindowFixture;
using namespace lexfold::ui;

// What a screen reader reads for the window's controls, and how far the keyboard alone gets.
class KeyboardAccessTest : public QObject {
    Q_OBJECT

  private:
    // Temporary directory tree, built fresh by init for every row of every test and removed by
    // cleanup; it stays null for captionsReadWithoutMnemonics, which returns from init before
    // building it.
    std::unique_ptr<TempDir> dir_;
    // The window opened on dir_; cleanup resets it before dir_, the reverse of the order init
    // creates them.
    std::unique_ptr<WindowFixture> w_;

    // Finds a widget by objectName anywhere under the window, or null when no child has that name,
    // which each caller checks with QVERIFY before using it.
    QWidget *widget(const QString &name) const { return w_->window->findChild<QWidget *>(name); }
    static QString nameOf(const QWidget *w)
    {
        // "-" stands for no focused widget, so a focus walk that loses focus still gives a
        // comparable list entry instead of dereferencing null.
        return w == nullptr ? QStringLiteral("-") : w->objectName();
    }
    // The directory the tree shows, relative to the fixture.
    QString treeDirectory() const
    {
        // lexically_relative works on the text alone: the fixture itself gives "." and a
        // subdirectory gives a form such as "gamma/inner", the forms used in the test rows.
        return QString::fromStdString(std::filesystem::path(w_->tree()->directory())
                                          .lexically_relative(dir_->path())
                                          .string());
    }
    // Text of the tree's current row, which is what the "selected" test column is compared
    // against.
    QString selectedRow() const { return w_->tree()->rowText(w_->tree()->currentRow()); }
    // Tab, or Ctrl+Tab where Tab is text, as a user leaves each field.
    static void tabOn(QWidget *focus)
    {
        // A SettingMemo whose Tab does not change focus types a tab character, so leaving it takes
        // Ctrl+Tab; every other widget, and a memo whose Tab moves focus, gets a plain Tab.
        auto *memo = qobject_cast<SettingMemo *>(focus);
        const bool tabIsText = memo != nullptr && !memo->tabChangesFocus();
        QTest::keyClick(focus, Qt::Key_Tab, tabIsText ? Qt::ControlModifier : Qt::NoModifier);
    }

  private slots:
    // Runs before each row of each test, so every row starts from a new directory tree and a new,
    // active window.
    void init()
    {
        // The one test of a plain function needs no window for each of its rows.
        if (std::string_view(QTest::currentTestFunction()) == "captionsReadWithoutMnemonics") {
            // Leaves dir_ and w_ null; cleanup's reset calls are harmless on null pointers.
            return;
        }
        dir_ = std::make_unique<TempDir>();
        // "Beta" and "beta2" differ only in case and length, which lets typeahead be checked case
        // by case; "gamma/inner" gives a two-level path for the parent moves.
        for (const char *name : {"alpha", "Beta", "beta2", "gamma", "gamma/inner"}) {
            dir_->dir(name);
        }
        dir_->file("gamma/inner/x.txt");
        w_ = std::make_unique<WindowFixture>(*dir_);
        // Key clicks are delivered to the focus widget of the active window, so the test waits
        // until the window really is active; a failed wait fails the current row.
        w_->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->window.get()));
    }
    void cleanup()
    {
        // The window goes first, while the directory it shows still exists.
        w_.reset();
        dir_.reset();
    }

    // Each row pairs a control's objectName with the name and description a screen reader should
    // read and the label that must name it as its buddy; an empty label skips the buddy check.
    void controlsReadTheirLabels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("label"); // the label whose buddy it is, if any

        QTest::newRow("Dir Prefix") << "Edit1"
                                    << "Dir Prefix"
                                    << "This text will be inserted before the directory name"
                                    << "Label1";
        QTest::newRow("Dir Postfix") << "Edit2"
                                     << "Dir Postfix"
                                     << "This text will be inserted after the directory name"
                                     << "Label3";
        QTest::newRow("File Prefix") << "Edit3"
                                     << "File Prefix"
                                     << "This text will be inserted before the filename"
                                     << "Label2";
        QTest::newRow("File Postfix") << "Edit4"
                                      << "File Postfix"
                                      << "This text will be inserted after the filename"
                                      << "Label4";
        QTest::newRow("directory template")
            << "XMLDirEdit"
            << "Directorys: <#>"
            << "DirFormat: Type the format you wish to have, use <#> where the Directoryname "
               "should be inserted."
            << "Label5";
        QTest::newRow("file template")
            << "XMLFileEdit"
            << "Files: <#> without extension, or <#.#> with extension)"
            << "FileFormat: Type the format you wish to have, use <#> where the Filename should "
               "be inserted, use <#.#> to include the ext."
            << "Label7";
        // No buddy label here: the filter field takes its name from its group's caption.
        QTest::newRow("filter text (its group's caption)")
            << "FilTxt"
            << "Filter"
            << "To filter the files, enter the spcific charters and wildcards seperated with "
               "semicolons (;)"
            << "";
        QTest::newRow("drive selector") << "DriveComboBox1"
                                        << "Drive"
                                        << "Select drive"
                                        << "";
        QTest::newRow("directory tree") << "DirectoryListBox2"
                                        << "Directory"
                                        << "Select a directory"
                                        << "";
        // The output area has a name but an empty description, and the row checks that it stays
        // empty.
        QTest::newRow("output area") << "DirList"
                                     << "Directory listing"
                                     << ""
                                     << "";
    }
    void controlsReadTheirLabels()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, label);
        QWidget *w = widget(control);
        QVERIFY(w != nullptr);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a != nullptr);
        // accessibleName is the widget property, while text(Name) is what the accessibility
        // interface reports; the two are compared separately because they can differ.
        QCOMPARE(w->accessibleName(), name);
        // On Linux a combo box reads its chosen item as its name, as AT-SPI expects.
        if (qobject_cast<QComboBox *>(w) == nullptr) {
            QCOMPARE(a->text(QAccessible::Name), name);
        }
        QCOMPARE(a->text(QAccessible::Description), description);
        if (!label.isEmpty()) {
            // child takes a char pointer; object names here are ASCII, so toLatin1 keeps them
            // intact.
            auto *l = w_->child<QLabel>(label.toLatin1().constData());
            QVERIFY(l != nullptr);
            // The label must point at exactly this control, not merely at some widget.
            QCOMPARE(l->buddy(), w);
            // The buddy adds no key: these captions have no mnemonic.
            QVERIFY(QKeySequence::mnemonic(l->text()).isEmpty());
        }
    }

    // A single ampersand marks a mnemonic and is dropped, a doubled one reads as one; for "a&&&b"
    // the pair gives "&", then "&b" gives "b", so "a&b", and a trailing lone ampersand disappears.
    void captionsReadWithoutMnemonics_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("read");
        QTest::newRow("plain") << "Dir Prefix"
                               << "Dir Prefix";
        QTest::newRow("a mnemonic") << "&File Prefix"
                                    << "File Prefix";
        QTest::newRow("a mnemonic inside") << "Insert &Marker"
                                           << "Insert Marker";
        QTest::newRow("a doubled ampersand") << "Load && Save"
                                             << "Load & Save";
        QTest::newRow("doubled, then a mnemonic") << "a&&&b"
                                                  << "a&b";
        QTest::newRow("a last lone ampersand") << "Filter&"
                                               << "Filter";
        QTest::newRow("markers stay") << "Files: <#.#>"
                                      << "Files: <#.#>";
    }
    void captionsReadWithoutMnemonics()
    {
        QFETCH(QString, caption);
        QFETCH(QString, read);
        // A plain function of a string, which is why init builds no window for these rows.
        QCOMPARE(withoutMnemonics(caption), read);
    }

    // An empty start stays in the directory the fixture opened; typed letters go to the tree as
    // keystrokes, and a key of 0 means no extra key after them.
    void treeMovesByKeys_data()
    {
        QTest::addColumn<QString>("start"); // relative to the fixture, "/" for the root
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("directory"); // the one shown after
        QTest::addColumn<QString>("selected");

        // Held as int because the modifiers column is declared int, the same as the key column.
        const int none = Qt::NoModifier;
        QTest::newRow("a first letter finds a subdirectory") << ""
                                                             << "g" << 0 << none << "."
                                                             << "gamma";
        // "BETA2" must land on "beta2", not "Beta": each letter narrows the match and case is
        // ignored.
        QTest::newRow("letters add up, in either case") << ""
                                                        << "BETA2" << 0 << none << "."
                                                        << "beta2";
        // From gamma/inner the tree also lists the rows of the path above it, so "gam" selects the
        // gamma row without opening it.
        QTest::newRow("a name on the path down, indented further")
            << "gamma/inner"
            << "gam" << 0 << none << "gamma/inner"
            << "gamma";
        QTest::newRow("Backspace opens the parent")
            << "gamma/inner"
            << "" << int(Qt::Key_Backspace) << none << "gamma"
            << "gamma";
        QTest::newRow("Alt+Up opens the parent")
            << "gamma/inner"
            << "" << int(Qt::Key_Up) << int(Qt::AltModifier) << "gamma"
            << "gamma";
        // Up only moves the selection to the row above; the shown directory stays gamma/inner.
        QTest::newRow("Up alone only selects") << "gamma/inner"
                                               << "" << int(Qt::Key_Up) << none << "gamma/inner"
                                               << "gamma";
        // With Ctrl held, Backspace neither opens the parent nor moves the selection, which stays
        // on "inner".
        QTest::newRow("Ctrl+Backspace is not Backspace")
            << "gamma/inner"
            << "" << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << "gamma/inner"
            << "inner";
        // Backspace at the filesystem root changes nothing; both the directory and the selected
        // row stay "/".
        QTest::newRow("the root has no parent") << "/"
                                                << "" << int(Qt::Key_Backspace) << none << "/"
                                                << "/";
    }
    void treeMovesByKeys()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, directory);
        QFETCH(QString, selected);
        // "/" means the filesystem root itself; any other non-empty start is joined onto the
        // fixture directory.
        if (start == QLatin1String("/")) {
            w_->window->openDirectory("/");
        } else if (!start.isEmpty()) {
            w_->window->openDirectory(*dir_ / start.toStdString());
        }
        DirectoryListBox *tree = w_->tree();
        // Focus first, so the key clicks below are handled by the tree.
        tree->setFocus();
        QTest::keyClicks(tree, typed);
        if (key != 0) {
            QTest::keyClick(tree, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        // The root is compared as an absolute path, because its path relative to the fixture would
        // be a chain of "..".
        if (directory == QLatin1String("/")) {
            QCOMPARE(QString::fromStdString(tree->directory()), directory);
        } else {
            QCOMPARE(treeDirectory(), directory);
            // The file list follows the tree: the listing is that of the directory shown.
            QCOMPARE(std::filesystem::current_path().string(), tree->directory());
        }
        QCOMPARE(selectedRow(), selected);
    }

    // Each row lists focus widgets, one Tab at a time from DirList, and ends on DirList again,
    // proving the cycle closes.
    void tabReachesEveryControl_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QStringList>("order");

        const QStringList start{QStringLiteral("DirList"), QStringLiteral("DirectoryListBox2"),
                                QStringLiteral("DriveComboBox1")};
        const QStringList basic{QStringLiteral("CheckBox1"), QStringLiteral("CheckBox2"),
                                QStringLiteral("Edit4"),     QStringLiteral("Edit3"),
                                QStringLiteral("Edit1"),     QStringLiteral("Edit2")};
        // FilTxt appears only in the filter row, so Tab skips the filter field while the filter is
        // off.
        QTest::newRow("basic") << false << false
                               << start + basic +
                                      QStringList{QStringLiteral("FCB"),
                                                  QStringLiteral("TreeDepth"),
                                                  QStringLiteral("DirList")};
        QTest::newRow("basic with the filter on")
            << false << true
            << start + basic +
                   QStringList{QStringLiteral("FilTxt"), QStringLiteral("FCB"),
                               QStringLiteral("TreeDepth"), QStringLiteral("DirList")};
        // In advanced mode the basic fields drop out of the cycle and the two template fields take
        // their place.
        QTest::newRow("advanced") << true << false
                                  << start + QStringList{QStringLiteral("XMLDirEdit"),
                                                         QStringLiteral("XMLFileEdit"),
                                                         QStringLiteral("DirList")};
    }
    void tabReachesEveryControl()
    {
        QFETCH(bool, advanced);
        QFETCH(bool, filter);
        QFETCH(QStringList, order);
        // Each trigger toggles its setting from the window's starting state, which the basic row
        // shows as both off.
        if (advanced) {
            w_->action("ShAdvanced")->trigger();
        }
        if (filter) {
            w_->action("UseFilter")->trigger();
        }
        w_->dirList()->setFocus();
        QStringList walked{nameOf(QApplication::focusWidget())};
        // Takes exactly order.size() - 1 presses, so a cycle that closes too early or too late
        // shows up as a mismatch instead of looping forever.
        while (walked.size() < order.size()) {
            tabOn(QApplication::focusWidget());
            walked << nameOf(QApplication::focusWidget());
        }
        QCOMPARE(walked, order);
    }

    // Walks the main menu's submenus breadth first, nested submenus included, and requires every
    // action registered on the window to appear somewhere in it.
    void everyCommandIsInTheMenu()
    {
        QList<QAction *> reachable;
        QList<QMenu *> menus;
        for (QAction *top :
             w_->window->findChild<QMenu *>(QStringLiteral("MainMenu1"))->actions()) {
            menus << top->menu();
        }
        // Submenus are appended to the queue as they are found, so each nesting level is visited.
        while (!menus.isEmpty()) {
            QMenu *menu = menus.takeFirst();
            for (QAction *a : menu->actions()) {
                reachable << a;
                if (a->menu() != nullptr) {
                    menus << a->menu();
                }
            }
        }
        const QList<QAction *> commands = w_->window->actions();
        // A lower bound, so that a window with too few registered commands fails here instead of
        // passing the loop below vacuously.
        QVERIFY(commands.size() >= 12);
        for (QAction *command : commands) {
            // The failure message names the command that no menu reaches.
            QVERIFY2(reachable.contains(command), qPrintable(command->objectName()));
        }
    }

    // The next and previous fields follow the basic tab order: CheckBox2, Edit4, Edit3, Edit1,
    // Edit2, FCB.
    void affixFieldsKeepTabAsText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        QTest::newRow("Edit4") << "Edit4"
                               << "Edit3"
                               << "CheckBox2";
        QTest::newRow("Edit3") << "Edit3"
                               << "Edit1"
                               << "Edit4";
        QTest::newRow("Edit1") << "Edit1"
                               << "Edit2"
                               << "Edit3";
        QTest::newRow("Edit2") << "Edit2"
                               << "FCB"
                               << "Edit1";
    }
    void affixFieldsKeepTabAsText()
    {
        QFETCH(QString, field);
        QFETCH(QString, next);
        QFETCH(QString, previous);
        auto *memo = qobject_cast<SettingMemo *>(widget(field));
        QVERIFY(memo != nullptr);
        memo->setFocus();
        // Cleared so that after the keypress the text is exactly one tab.
        memo->setPlainText({});
        // A plain Tab types a tab character and leaves focus in the field.
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(memo->toPlainText(), QStringLiteral("\t"));
        QCOMPARE(nameOf(QApplication::focusWidget()), field);
        QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(nameOf(QApplication::focusWidget()), next);
        // Focus moved away with Ctrl+Tab, so it is put back before going the other way.
        memo->setFocus();
        // Shift+Tab arrives as Key_Backtab; with Ctrl also held it moves focus backward instead of
        // typing.
        QTest::keyClick(memo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(nameOf(QApplication::focusWidget()), previous);
        // Neither Ctrl keystroke added text: the single tab from the plain Tab is all the field
        // holds.
        QCOMPARE(memo->toPlainText(), QStringLiteral("\t"));
    }
};

// Creates the application and runs each private slot as a test, with init and cleanup around every
// row; the moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(KeyboardAccessTest)
#include "KeyboardAccessTest.moc"
