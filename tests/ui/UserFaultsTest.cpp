// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "listing/Listing.h"
#include "settings/SettingsRecord.h"
#include "ui/Bytes.h"
#include "ui/FileListBox.h"
#include "ui/ListingView.h"
#include "ui/MenuBar.h"
#include "ui/SettingMemo.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

using lexfold::test::TempDir;
using lexfold::test::WindowFixture;
using namespace lexfold::ui;

// Faults found by using the window as a person does, each kept from coming back.
class UserFaultsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<WindowFixture> w_;

    // Types `text` into the file dialog `name` key by key, as a person does, and presses Enter.
    void typeIntoDialog(const char *name, const QString &text, QAction *command)
    {
        bool typed = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            auto *dialog = w_->window->findChild<QFileDialog *>(QString::fromLatin1(name));
            if (typed || dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            typed = true;
            auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            field->setFocus();
            QTest::keyClicks(field, text);
            QTest::qWait(100); // the completer looks the name up on a thread of its own
            QTest::keyClick(field, Qt::Key_Return);
        });
        poll.start();
        command->trigger();
        poll.stop();
    }
    static bool completerPopupShown(QWidget *window)
    {
        for (QCompleter *c : window->findChildren<QCompleter *>()) {
            if (c->popup() != nullptr && c->popup()->isVisible()) {
                return true;
            }
        }
        return false;
    }
    // Opens the context menu of a field where the mouse is, as a right click does.
    static QMenu *openContextMenu(QAbstractScrollArea *field)
    {
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->viewport()->mapToGlobal(at));
        QApplication::sendEvent(field->viewport(), &event);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    // The listing the engine makes of what the window holds now.
    std::string expectedListing() const
    {
        auto *list = w_->child<FileListBox>("FileListBox1");
        const auto values = w_->window->currentSettings();
        std::span<const lexfold::listing::EntryDetails> details;
        if (lexfold::listing::usesDetails(values)) {
            details = list->details();
        }
        return lexfold::listing::buildListing(list->entries(), values, details);
    }
    static int navyPixels(QWidget *w)
    {
        const QImage image = w->grab().toImage();
        int navy = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                navy += c.blue() > 90 && c.red() < 60 && c.green() < 60 ? 1 : 0;
            }
        }
        return navy;
    }

  private slots:
    void init()
    {
        dir_ = std::make_unique<TempDir>();
        dir_->file("s1.ini");
        dir_->file("s1-other.ini");
        dir_->file("a.txt");
        w_ = std::make_unique<WindowFixture>(*dir_);
        w_->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w_->window.get()));
    }
    void cleanup()
    {
        w_.reset();
        dir_.reset();
    }

    // The file dialogs' completion pop-up goes with the dialog, so it takes no later click.
    void completionPopupClosesWithTheDialog()
    {
        typeIntoDialog("SaveDialog1", QStringLiteral("s1"), w_->action("SaveAs"));
        QCOMPARE(w_->window->currentSettingsFile(),
                 QString::fromStdString(dir_->str() + "/s1.ini"));
        QVERIFY(!completerPopupShown(w_->window.get()));
        typeIntoDialog("OpenDialog1", QStringLiteral("s1"), w_->action("LoadSettings"));
        QVERIFY(!completerPopupShown(w_->window.get()));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // Save As proposes the name the dialog returned, with its suffix.
    void saveAsProposesTheSavedName()
    {
        typeIntoDialog("SaveDialog1", QStringLiteral("s1"), w_->action("SaveAs"));
        auto *dialog = w_->window->findChild<QFileDialog *>(QStringLiteral("SaveDialog1"));
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QCOMPARE(field->text(), QStringLiteral("s1.ini"));
    }

    void aboutOkPressedByReturnWhenFocused()
    {
        w_->action("AboutView")->trigger();
        TBrenvik *about = w_->about;
        QVERIFY(QTest::qWaitForWindowExposed(about));
        auto *ok = about->findChild<QPushButton *>(QStringLiteral("Button1"));
        QTest::keyClick(about->focusWidget(), Qt::Key_Return); // in the memo: nothing
        QVERIFY(about->isVisible());
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(!about->isVisible());
        w_->action("AboutView")->trigger();
        QTest::keyClick(ok, Qt::Key_Escape); // Esc never presses it
        QVERIFY(about->isVisible());
        QTest::keyClick(ok, Qt::Key_Enter);
        QVERIFY(!about->isVisible());
    }

    // An entry of a field's context menu chosen by keys or by a click: the menu frees itself
    // once closed, and the rebuild that the choice starts lets waiting events run; the menu must
    // outlive its own handler, and the listing follows the new value.
    void contextMenuChoiceRebuilds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value");
        QTest::newRow("marker by Up, Right, Return")
            << QStringLiteral("XMLFileEdit") << QStringLiteral("keys") << QStringLiteral("<#>");
        QTest::newRow("marker by mouse")
            << QStringLiteral("XMLDirEdit") << QStringLiteral("mouse") << QStringLiteral("<#.#>");
        QTest::newRow("paste by mouse")
            << QStringLiteral("Edit3") << QStringLiteral("paste") << QStringLiteral("* ");
    }
    void contextMenuChoiceRebuilds()
    {
        QFETCH(QString, field);
        QFETCH(QString, path);
        QFETCH(QString, value);
        if (field.startsWith(QLatin1String("XML"))) {
            w_->action("ShAdvanced")->trigger();
        }
        auto *edit = w_->child<SettingMemo>(qPrintable(field));
        edit->setValue("");
        QGuiApplication::clipboard()->setText(value);
        QMenu *menu = openContextMenu(edit);
        QVERIFY(menu != nullptr);
        auto *output = w_->child<ListingView>("DirList");
        if (path == QLatin1String("keys")) {
            QTest::keyClick(menu, Qt::Key_Up);
            QTest::keyClick(menu, Qt::Key_Right);
            QMenu *markers = nullptr;
            QTRY_VERIFY((markers = qobject_cast<QMenu *>(QApplication::activePopupWidget())) !=
                        menu);
            QTRY_VERIFY(markers->activeAction() != nullptr);
            QTest::keyClick(markers, Qt::Key_Return);
        } else if (path == QLatin1String("mouse")) {
            auto *markers = menu->findChild<QMenu *>(QStringLiteral("InsertMarker"));
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(markers->menuAction()).center());
            QTRY_VERIFY(markers->isVisible());
            QTest::mouseClick(markers, Qt::LeftButton, {},
                              markers->actionGeometry(markers->actions().at(1)).center());
        } else {
            auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
            QVERIFY(paste != nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        }
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(QString::fromStdString(edit->value()), value);
        QTRY_COMPARE(output->listing(), expectedListing());
        QVERIFY(!output->listing().empty());
    }

    // Shown by its command the About window takes the keyboard: Memo1 has the focus the first
    // time, the control that had it last the next time. Its controls keep their places in its
    // fixed inner size.
    void aboutWindowTakesTheKeyboard()
    {
        TBrenvik *about = w_->about;
        w_->action("AboutView")->trigger();
        QTRY_VERIFY(about->isActiveWindow());
        QCOMPARE(about->size(), QSize(331, 215));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QCOMPARE(QApplication::focusWidget(), about->findChild<QWidget *>(QStringLiteral("Memo1")));
        QCOMPARE(about->findChild<QWidget *>(QStringLiteral("Memo1"))->geometry(),
                 QRect(8, 24, 317, 128));
        auto *ok = about->findChild<QPushButton *>(QStringLiteral("Button1"));
        QCOMPARE(ok->geometry(), QRect(251, 186, 75, 25));
        const QList<QWidget *> children =
            about->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            QVERIFY2(about->rect().contains(child->geometry()), qPrintable(child->objectName()));
            for (QWidget *other : children) {
                QVERIFY2(child == other || !child->geometry().intersects(other->geometry()),
                         qPrintable(child->objectName() + QLatin1Char('/') + other->objectName()));
            }
        }
        ok->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!about->isVisible());
        w_->window->activateWindow();
        QTRY_VERIFY(w_->window->isActiveWindow());
        w_->action("AboutView")->trigger();
        QTRY_VERIFY(about->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), ok);
    }

    // A settings file named relative to where the program started is that file, also after the
    // window moved elsewhere, and becomes the current settings file by its full path, which
    // Save Settings writes.
    void relativeSettingsFileIsTheStartDirectorys()
    {
        auto values = lexfold::listing::ListingSettings::startup();
        values.dirPrefix = "from start";
        dir_->file("my.ini", lexfold::settings::writeRecord(values).bytes());
        dir_->dir("elsewhere");
        w_->window->openDirectory(dir_->str() + "/elsewhere");
        const QStringList errors = lexfold::test::errorBoxesDuring(
            [&] { w_->window->loadSettingsOrReport(QStringLiteral("my.ini")); });
        QCOMPARE(errors, QStringList());
        QCOMPARE(w_->window->currentSettings().dirPrefix, std::string("from start"));
        QCOMPARE(w_->window->currentSettingsFile(),
                 QString::fromStdString(dir_->str() + "/my.ini"));
        w_->child<SettingMemo>("Edit1")->setValue("saved");
        w_->action("SaveSettings")->trigger();
        QVERIFY(!std::filesystem::exists(dir_->path() / "elsewhere" / "my.ini"));
        w_->window->loadSettingsOrReport(QString::fromStdString(dir_->str() + "/my.ini"));
        QCOMPARE(w_->window->currentSettings().dirPrefix, std::string("saved"));
    }

    // Command-line arguments go through the option parser as text and come back as the bytes
    // they were; text that is UTF-8 is read as such.
    void argumentsKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("latin-1 letter") << QByteArray("/tmp/t/dir\xE9") << false;
        QTest::newRow("utf-8 letter") << QByteArray("/tmp/t/dir\xC3\xA9") << true;
        QTest::newRow("replacement character") << QByteArray("\xEF\xBF\xBD") << true;
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80x") << true;
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << false;
        QTest::newRow("cut short") << QByteArray("\xE2\x82") << false;
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xB2\x80") << false;
        QTest::newRow("stray continuation") << QByteArray("\x80\xBFz") << false;
    }
    void argumentsKeepTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        const std::string given = bytes.toStdString();
        const QString text = argumentText(given);
        QCOMPARE(argumentBytes(text), given);
        if (utf8) {
            QCOMPARE(text, QString::fromUtf8(bytes));
        }
    }

    // The marker submenu is narrow enough for a small screen: each entry shows its marker, and
    // its meaning shows in the status bar while it is highlighted. M opens it.
    void markerMenuIsNarrowWithHints()
    {
        w_->action("ShAdvanced")->trigger();
        QMenu *menu = openContextMenu(w_->child<SettingMemo>("XMLFileEdit"));
        QVERIFY(menu != nullptr);
        auto *markers = menu->findChild<QMenu *>(QStringLiteral("InsertMarker"));
        QCOMPARE(markers->menuAction()->text(), QStringLiteral("Insert &Marker"));
        QTest::keyClick(menu, Qt::Key_M);
        QTRY_VERIFY(markers->isVisible());
        QVERIFY2(markers->width() < 200, qPrintable(QString::number(markers->width())));
        QAction *date = nullptr;
        for (QAction *a : markers->actions()) {
            if (a->text() == QStringLiteral("<#date>")) {
                date = a;
            }
        }
        QVERIFY(date != nullptr);
        markers->setActiveAction(date);
        QTRY_COMPARE(w_->child<QStatusBar>("StatBar")->currentMessage(), date->statusTip());
        QVERIFY(date->statusTip().contains(QStringLiteral("time")));
        QTest::keyClick(markers, Qt::Key_Escape);
        QTest::keyClick(menu, Qt::Key_Escape);
    }

    void linkLabelIsNavy()
    {
        auto *label = w_->child<QLabel>("Label6");
        QVERIFY(label->font().underline());
        QVERIFY2(navyPixels(label) > 10, "Label6 shows no navy text");
    }

    // Alt alone highlights the first menu button, as the mouse over it does.
    void altHighlightsTheFirstMenuButton()
    {
        QMenuBar *bar = w_->child<TMenuBar>("MenuBar2")->bar();
        const QRect first = bar->actionGeometry(bar->actions().constFirst());
        const QImage plain = bar->grab(first).toImage();
        QTest::keyPress(w_->window.get(), Qt::Key_Alt);
        QTest::keyRelease(w_->window.get(), Qt::Key_Alt);
        QTRY_VERIFY(bar->hasFocus());
        QCOMPARE(bar->activeAction(), bar->actions().constFirst());
        QVERIFY2(bar->grab(first).toImage() != plain, "the first menu button looks as before");
        QTest::keyClick(bar, Qt::Key_Escape);
    }

    // A tool bar dragged off its area gets a window of its own with a caption and a close box,
    // and docks again when that window is dropped on the top or bottom area.
    void floatingToolBarHasAToolWindow()
    {
        auto *tools = w_->child<QToolBar>("ToolBar2");
        // As Qt leaves it at the end of a drag off the bands: a frameless window.
        tools->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        tools->move(w_->window->geometry().center() + QPoint(0, 40));
        tools->show();
        QTest::mouseRelease(tools, Qt::LeftButton);
        QTRY_VERIFY(tools->windowFlags() & Qt::WindowTitleHint);
        QVERIFY(tools->isWindow() && tools->isVisible());
        QVERIFY(tools->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(tools->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(tools->windowFlags() & Qt::FramelessWindowHint));
        QCOMPARE(tools->windowTitle(), QStringLiteral("ToolBar1"));

        tools->close(); // the close box
        QVERIFY(tools->isHidden());
        QVERIFY(!w_->action("ToolBarVisible")->isChecked());
        w_->action("ToolBarVisible")->trigger();
        QVERIFY(tools->isVisible() && tools->isWindow());

        // Dropped over the middle of the window it stays a window; over the bottom area it docks.
        QTest::qWait(600);
        QVERIFY(tools->isWindow());
        const QRect frame = w_->window->geometry();
        tools->move(frame.center().x() - tools->width() / 2, frame.bottom() - 30);
        QTRY_VERIFY(!tools->isWindow());
        QCOMPARE(w_->window->toolBarArea(tools), Qt::BottomToolBarArea);
        QVERIFY(tools->isVisible());
        QVERIFY(w_->action("ToolBarVisible")->isChecked());
    }

    // A tool bar docked again on the top area at the window's first size shows every button:
    // none goes into the extension menu while the bands leave room for them.
    void redockedToolBarShowsAllItsButtons_data()
    {
        QTest::addColumn<int>("dropX"); // where on the top area it is dropped, of the width
        QTest::newRow("right of the link") << 95;
        QTest::newRow("middle") << 50;
        QTest::newRow("left edge") << 5;
    }
    void redockedToolBarShowsAllItsButtons()
    {
        QFETCH(int, dropX);
        auto *tools = w_->child<QToolBar>("ToolBar2");
        tools->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        tools->move(w_->window->geometry().center() + QPoint(0, 40));
        tools->show();
        QTest::mouseRelease(tools, Qt::LeftButton);
        QTRY_VERIFY(tools->windowFlags() & Qt::WindowTitleHint);
        QTest::qWait(600);
        const QRect frame = w_->window->geometry();
        tools->move(frame.left() + frame.width() * dropX / 100 - tools->width() / 2, frame.top());
        QTRY_VERIFY(!tools->isWindow());
        QCOMPARE(w_->window->toolBarArea(tools), Qt::TopToolBarArea);
        QApplication::processEvents();
        for (QAction *a : tools->actions()) {
            if (!a->isSeparator()) {
                QVERIFY2(tools->widgetForAction(a)->isVisible(), qPrintable(a->objectName()));
            }
        }
        for (const char *band : {"MenuBar2", "Label6Band"}) {
            const QRect r = w_->child<QWidget>(band)->geometry();
            QVERIFY2(!r.intersects(tools->geometry()), band);
        }
    }

    // Nothing overlaps at the smallest size the window allows, and Basic stays at the top.
    void nothingOverlapsAtTheMinimumSize()
    {
        w_->window->resize(1, 1);
        QApplication::processEvents();
        const QSize smallest = w_->window->size();
        QVERIFY(smallest.width() >= 400 && smallest.height() >= 200);
        auto *basic = w_->child<QWidget>("Basic");
        QVERIFY(basic->width() >= basic->minimumSizeHint().width());
        QList<QWidget *> parts;
        for (const char *name : {"Label1", "Edit1", "Label3", "Edit2", "CheckBox2", "Label2",
                                 "Edit3", "Label4", "Edit4", "CheckBox1", "gb1"}) {
            parts << w_->child<QWidget>(name);
        }
        for (QWidget *a : parts) {
            QVERIFY2(basic->rect().contains(a->geometry()), qPrintable(a->objectName()));
            for (QWidget *b : parts) {
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QLatin1Char('/') + b->objectName()));
            }
        }
        // A taller top pane leaves Basic at its top.
        w_->window->resize(800, 600);
        auto *splitter = w_->child<QSplitter>("Splitter2");
        splitter->setSizes({300, 200});
        QApplication::processEvents();
        QCOMPARE(basic->y(), 0);
    }
};

QTEST_MAIN(UserFaultsTest)
#include "UserFaultsTest.moc"
