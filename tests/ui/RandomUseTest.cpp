// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowFixture.h"

#include "listing/Examples.h"
#include "listing/Listing.h"
#include "ui/DirectoryListBox.h"
#include "ui/DriveComboBox.h"
#include "ui/FileListBox.h"
#include "ui/ListingView.h"
#include "ui/MenuBar.h"
#include "ui/SettingEdit.h"
#include "ui/SettingMemo.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTest>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

using lexfold::test::errorBoxesDuring;
using lexfold::test::TempDir;
using lexfold::test::WindowFixture;
using namespace lexfold::ui;

// Random use of the real window, reproducible from its seed: typing and deleting in every field,
// every switch and command, moving through the tree and the drives, loading random bytes as
// settings, saving, copying, resizing and dragging splitters, opening the fields' context menus,
// the menu bar's drop-downs and the drive list and choosing in them by mouse and keys, dropping
// text into the fields, while another thread changes the directory. After every step the window
// answers and, while Active is on, shows exactly the engine's listing of the values and entries it
// holds. LEXFOLD_RANDOM_USE_SECONDS sets how long (default 3), LEXFOLD_RANDOM_USE_SEED the seed
// (default 1).
class RandomUseTest : public QObject {
    Q_OBJECT

  private:
    static int fromEnvironment(const char *name, int fallback)
    {
        const char *v = std::getenv(name);
        return v != nullptr ? std::atoi(v) : fallback;
    }

    // Moves through the open menus as a person does, by keys on the menu that has the keyboard
    // or by a click on one of its entries, until none is open or the tries are used up; then
    // closes what is left.
    template <class Pick> static void chooseInMenus(Pick &pick)
    {
        const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up,     Qt::Key_Right,
                                Qt::Key_Left, Qt::Key_Return, Qt::Key_Escape};
        for (int tries = 0; tries < 8; ++tries) {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                break;
            }
            QList<QAction *> entries;
            for (QAction *a : menu->actions()) {
                if (!a->isSeparator() && a->isVisible() && a->isEnabled()) {
                    entries << a;
                }
            }
            if (!entries.isEmpty() && pick(2) == 0) {
                QAction *entry = entries[static_cast<qsizetype>(pick(entries.size()))];
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
            } else {
                QTest::keyClick(menu, keys[pick(std::size(keys))]);
            }
            QApplication::processEvents();
        }
        while (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            QApplication::processEvents();
        }
    }

  private slots:
    void randomUse()
    {
        const int seconds = fromEnvironment("LEXFOLD_RANDOM_USE_SECONDS", 3);
        const auto seed = static_cast<unsigned>(fromEnvironment("LEXFOLD_RANDOM_USE_SEED", 1));
        std::mt19937 random(seed);
        auto pick = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };

        TempDir dir;
        TempDir files;
        for (const char *name : {"a.txt", "B.doc", "c.tar.gz", "README", "<#>.x", "x y.mp3"}) {
            dir.file(name, name);
        }
        for (const char *sub : {"one", "two", "one/deeper"}) {
            dir.dir(sub);
        }
        WindowFixture w(dir);
        const std::string root = dir.str();

        // Another thread keeps changing the directory and its subdirectories; it is stopped and
        // joined however the test ends.
        std::atomic<bool> stop{false};
        std::thread changer([&stop, root, seed] {
            std::mt19937 r(seed + 1);
            const char *places[] = {"", "/one", "/two", "/one/deeper"};
            while (!stop) {
                const std::string place = root + places[r() % 4];
                const std::string name = place + "/f" + std::to_string(r() % 20);
                std::error_code ec;
                if (r() % 2 == 0) {
                    std::ofstream(name) << "x";
                } else {
                    std::filesystem::remove(name, ec);
                }
                if (r() % 50 == 0) {
                    std::filesystem::remove_all(root + "/two", ec);
                } else if (r() % 50 == 1) {
                    std::filesystem::create_directories(root + "/two", ec);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        struct Joiner {
            std::atomic<bool> &stop;
            std::thread &thread;
            ~Joiner()
            {
                stop = true;
                thread.join();
            }
        } joiner{stop, changer};

        const char *texts[] = {"Edit1", "Edit2", "Edit3", "Edit4", "XMLDirEdit", "XMLFileEdit"};
        const char *commands[] = {"ProgActive",     "ShAdvanced", "UseFilter",
                                  "ToolBarVisible", "CopyAll",    "CopySel"};
        const QString typing[] = {QStringLiteral("<#>"),     QStringLiteral("<#.#>"),
                                  QStringLiteral("<#url>"),  QStringLiteral("<#size>"),
                                  QStringLiteral("<#date>"), QStringLiteral("*.txt;"),
                                  QStringLiteral("x"),       QStringLiteral("\t"),
                                  QStringLiteral("*"),       QStringLiteral("]")};
        auto *tree = w.child<DirectoryListBox>("DirectoryListBox2");
        auto *list = w.child<FileListBox>("FileListBox1");
        auto *output = w.child<ListingView>("DirList");

        // After a command ends in an error box the listing may be left as it was (a failed
        // reading of a new mask does not rebuild); it counts again from the next rebuild.
        bool stale = false;
        QObject::connect(output, &ListingView::listingChanged, output, [&stale] { stale = false; });

        // A file dialog that a menu entry opens is cancelled, as by a person changing their mind.
        QTimer cancel;
        cancel.setInterval(5);
        QObject::connect(&cancel, &QTimer::timeout, &cancel, [] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QFileDialog *>(top);
                if (dialog != nullptr && dialog->isVisible()) {
                    dialog->reject();
                }
            }
        });
        cancel.start();

        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int steps = 0;
        while (std::chrono::steady_clock::now() < until) {
            const std::size_t kind = pick(16);
            const QStringList errors = errorBoxesDuring([&] {
                switch (kind) {
                case 0:
                case 1: { // typing into a field
                    QWidget *field = pick(7) == 6
                                         ? static_cast<QWidget *>(w.child<SettingEdit>("FilTxt"))
                                         : w.child<QWidget>(texts[pick(6)]);
                    if (field->isVisible() && field->isEnabled()) {
                        field->setFocus();
                        QTest::keyClicks(field, typing[pick(std::size(typing))]);
                    }
                    break;
                }
                case 2: { // deleting
                    QWidget *field = w.child<QWidget>(texts[pick(6)]);
                    if (field->isVisible()) {
                        field->setFocus();
                        QTest::keyClick(field, pick(2) == 0 ? Qt::Key_Backspace : Qt::Key_Delete);
                    }
                    break;
                }
                case 3:
                    w.child<QCheckBox>(pick(3) == 0   ? "CheckBox1"
                                       : pick(2) == 0 ? "CheckBox2"
                                                      : "FCB")
                        ->click();
                    break;
                case 4: {
                    const char *name = commands[pick(std::size(commands))];
                    w.child<QAction>(name)->trigger();
                    if (std::string_view(name) == "CopyAll") {
                        QCOMPARE(QGuiApplication::clipboard()->text(),
                                 QString::fromStdString(output->listing()));
                    }
                    break;
                }
                case 5: { // a click in the tree, or opening a row inside the fixture
                    const int row = static_cast<int>(pick(static_cast<std::size_t>(tree->count())));
                    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                      tree->rowRect(row).center());
                    if (pick(2) == 0 && tree->directory().rfind(root, 0) == 0) {
                        QTest::keyClick(tree, Qt::Key_Return);
                    }
                    if (tree->directory().rfind(root, 0) != 0) {
                        w.window->openDirectoryOrReport(QString::fromStdString(root));
                    }
                    break;
                }
                case 6: { // random bytes as a settings file
                    std::string bytes(pick(140), '\0');
                    for (char &c : bytes) {
                        c = static_cast<char>(pick(256));
                    }
                    if (pick(2) == 0 && bytes.size() >= 4) {
                        bytes[0] = 1, bytes[1] = bytes[2] = bytes[3] = 0;
                    }
                    files.file("random.ini", bytes);
                    w.window->loadSettingsOrReport(QString::fromStdString(files / "random.ini"));
                    break;
                }
                case 7: { // saving and loading back keeps every value
                    const auto before = w.window->currentSettings();
                    const QString path = QString::fromStdString(files / "saved.ini");
                    w.window->SaveFile(path);
                    w.window->loadSettingsOrReport(path);
                    QCOMPARE(w.window->currentSettings(), before);
                    break;
                }
                case 8:
                    w.window->resize(static_cast<int>(300 + pick(700)),
                                     static_cast<int>(150 + pick(600)));
                    break;
                case 9: {
                    auto *splitter = w.child<QSplitter>(pick(2) == 0 ? "Splitter1" : "Splitter2");
                    splitter->setSizes({static_cast<int>(pick(400)), static_cast<int>(pick(400))});
                    break;
                }
                case 10: {
                    const auto examples = lexfold::listing::examples();
                    w.child<QAction>(
                         ("Example-" + std::string(examples[pick(examples.size())].name)).c_str())
                        ->trigger();
                    break;
                }
                case 11:
                    output->select(pick(output->listing().size() + 1),
                                   pick(output->listing().size() + 1));
                    break;
                case 12: { // a field's context menu, opened where the mouse is
                    QList<QWidget *> shown;
                    for (const char *name : texts) {
                        if (w.child<QWidget>(name)->isVisible()) {
                            shown << w.child<QAbstractScrollArea>(name)->viewport();
                        }
                    }
                    if (auto *filter = w.child<SettingEdit>("FilTxt"); filter->isVisible()) {
                        shown << filter;
                    }
                    QWidget *target = shown[static_cast<qsizetype>(pick(shown.size()))];
                    const QPoint at(5, 5);
                    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                    QApplication::sendEvent(target, &event);
                    chooseInMenus(pick);
                    break;
                }
                case 13: { // a drop-down of the menu bar, opened by a click on its button
                    QMenuBar *bar = w.child<TMenuBar>("MenuBar2")->bar();
                    const QList<QAction *> buttons = bar->actions();
                    QAction *button = buttons[static_cast<qsizetype>(pick(buttons.size()))];
                    QTest::mouseClick(bar, Qt::LeftButton, {},
                                      bar->actionGeometry(button).center());
                    chooseInMenus(pick);
                    if (!w.window->isVisible()) { // Exit was chosen
                        w.window->show();
                    }
                    break;
                }
                case 14: { // the drive list, opened and chosen in by keys
                    auto *drives = w.child<DriveComboBox>("DriveComboBox1");
                    drives->showPopup();
                    QAbstractItemView *view = drives->view();
                    QTest::keyClick(view, pick(2) == 0 ? Qt::Key_Down : Qt::Key_Up);
                    QTest::keyClick(view, pick(4) == 0 ? Qt::Key_Escape : Qt::Key_Return);
                    QApplication::processEvents();
                    if (tree->directory().rfind(root, 0) != 0) {
                        w.window->openDirectoryOrReport(QString::fromStdString(root));
                    }
                    break;
                }
                default: { // text dragged from elsewhere and dropped into a field
                    QWidget *field = w.child<QWidget>(texts[pick(6)]);
                    if (!field->isVisible()) {
                        break;
                    }
                    QWidget *target = static_cast<QAbstractScrollArea *>(field)->viewport();
                    QMimeData data;
                    data.setText(typing[pick(std::size(typing))]);
                    const QPointF at(3, 3);
                    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
                    QApplication::sendEvent(target, &enter);
                    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
                    QApplication::sendEvent(target, &move);
                    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                    QApplication::sendEvent(target, &drop);
                    break;
                }
                }
                QApplication::processEvents();
            });
            ++steps;
            QVERIFY2(QApplication::activeModalWidget() == nullptr, "a window still waits");
            stale = stale || !errors.isEmpty();
            const auto values = w.window->currentSettings();
            if (values.active && !stale) {
                const auto &entries = list->entries();
                std::span<const lexfold::listing::EntryDetails> details;
                if (lexfold::listing::usesDetails(values)) {
                    details = list->details();
                }
                QCOMPARE(output->listing(),
                         lexfold::listing::buildListing(entries, values, details));
            }
        }
        qInfo("random use: seed %u, %d steps in %d s", seed, steps, seconds);
        QVERIFY(steps > 0);
    }
};

QTEST_MAIN(RandomUseTest)
#include "RandomUseTest.moc"
