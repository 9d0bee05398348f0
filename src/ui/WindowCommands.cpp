// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// Building the main window's commands, its menu, its bands and its file dialogs. The command
// table carries each command's handler; the menus and the tool bar only arrange the commands.

#include "ui/text.h"

#include "listing/Examples.h"
#include "ui/AfterEvent.h"
#include "ui/Bytes.h"
#include "ui/LinkLabel.h"
#include "ui/Maker.h"
#include "ui/MenuBar.h"
#include "ui/ToolBarWindow.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace lexfold::ui {

namespace {

const QString kNotice = QString::fromUtf8(maker::kNotice);

// Shortcut text as the menus show it: "Shift+", "Ctrl+", "Alt+" in that order, then the key.
QString shortcutText(const QKeySequence &sequence)
{
    if (sequence.isEmpty()) {
        return {};
    }
    const QKeyCombination combination = sequence[0];
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    QString text;
    if (mods & Qt::ShiftModifier) {
        text += QStringLiteral("Shift+");
    }
    if (mods & Qt::ControlModifier) {
        text += QStringLiteral("Ctrl+");
    }
    if (mods & Qt::AltModifier) {
        text += QStringLiteral("Alt+");
    }
    return text + QKeySequence(combination.key()).toString(QKeySequence::PortableText);
}

// A name typed into a file dialog can leave its completion pop-up open when Enter closes the
// dialog; left on screen it would take the user's next click.
void closeCompletion(QFileDialog *dialog)
{
    for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
        if (completer->popup() != nullptr) {
            completer->popup()->hide();
        }
    }
}

} // namespace

// Builds one QAction for each row of the table below and stores it through the row's field
// pointer. createMenus and createBands read those fields, so this must run before them. Each
// action gets its object name, its caption with any shortcut after a tab, its key, status tip,
// icon, checkability and handler.
void TLexfold::createActions()
{
    // Laid out for reading as a table rather than for padding: a dozen rows, used once.
    struct Command { // NOLINT(clang-analyzer-optin.performance.Padding)
        // Where the new action is stored, so the rest of the window reaches each command through
        // its own member field.
        QAction **action;
        const char *name;
        const char *caption;
        // Status-bar text; a null hint leaves the status tip unset.
        const char *hint;
        // Index into ImageList1 for the icon; no value leaves the action without one.
        std::optional<Image> image;
        // An empty sequence means no shortcut; otherwise it becomes the shortcut and is shown
        // after a tab in the menu text.
        QKeySequence key;
        bool checkable;
        void (TLexfold::*execute)();
        // A dialog or an error box runs events of its own: chosen in a menu, or by its key while
        // a menu is open, such a command runs once the menu's event is over.
        bool opensDialog = false;
    };
    // Only the four file commands (Load Settings, SaveSettings, Save As and Save Listing) set
    // opensDialog; every other row takes the default false.
    const Command commands[] = {
        {&LoadSettings, "LoadSettings", "Load Settings", "Load previously saved settings from disk",
         Image::Load, QKeySequence(Qt::CTRL | Qt::Key_O), false, &TLexfold::LoadSettingsExecute,
         true},
        {&SaveSettings, "SaveSettings", "SaveSettings", "Save current settings to disk",
         Image::Save, QKeySequence(Qt::CTRL | Qt::Key_S), false, &TLexfold::SaveSettingsExecute,
         true},
        {&SaveAs, "SaveAs", "Save As...", "Save current settings to disk with another filename",
         Image::Save, QKeySequence(Qt::Key_F12), false, &TLexfold::SaveExecute, true},
        {&SaveListing, "SaveListing", "Save Listing As...",
         "Save the listing to a file, exactly as Copy All copies it", std::nullopt,
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S), false, &TLexfold::SaveListingExecute,
         true},
        {&ExitProg, "ExitProg", "Exit", "Close this program", Image::Exit,
         QKeySequence(Qt::ALT | Qt::Key_F4), false, &TLexfold::ExitProgExecute},
        {&ProgActive, "ProgActive", "Active",
         "Switching directory-generation off might speed up browsing large directorys.",
         Image::ActiveOn, QKeySequence(Qt::Key_F9), true, &TLexfold::ProgActiveExecute},
        {&AboutView, "AboutView", "About", "Information about this program", Image::About,
         QKeySequence(), false, &TLexfold::AboutViewExecute},
        {&CopyAll, "CopyAll", "Copy All", "Copy all the text to the clipboard", Image::CopyAll,
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C), false, &TLexfold::CopyAllExecute},
        {&CopySel, "CopySel", "Copy Selection", "Copy the selected text to the clipboard",
         Image::CopySelection, QKeySequence(Qt::CTRL | Qt::Key_C), false,
         &TLexfold::CopySelExecute},
        {&ShAdvanced, "ShAdvanced", "Advanced", "Show or hide the advanced panel", Image::Advanced,
         QKeySequence(Qt::Key_F10), true, &TLexfold::ShAdvancedExecute},
        {&ToolBarVisible, "ToolBarVisible", "Tool Bar", nullptr, std::nullopt, QKeySequence(), true,
         &TLexfold::ToolBarVisibleExecute},
        {&UseFilter, "UseFilter", "Use Filter", "Switch the filter option on or off", std::nullopt,
         QKeySequence(Qt::CTRL | Qt::Key_F), true, &TLexfold::FilterChange},
    };
    // The actions become children of ActionList1, which is itself a child of the window, so Qt
    // parenting deletes them with the window.
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    for (const Command &c : commands) {
        auto *a = new QAction(ActionList1);
        a->setObjectName(QString::fromLatin1(c.name));
        QString text = QString::fromUtf8(c.caption);
        // With a key, the menu text becomes caption, tab and shortcut, e.g. "Copy
        // All\tShift+Ctrl+C". A Qt menu shows the part after the tab as the shortcut column.
        if (!c.key.isEmpty()) {
            text += QLatin1Char('\t') + shortcutText(c.key);
            a->setShortcut(c.key);
            // An application-wide shortcut acts while any window of the application is active, not
            // only while the main window has focus.
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        a->setText(text);
        // The icon text keeps the bare caption, without the tab and shortcut added to the menu
        // text.
        a->setIconText(QString::fromUtf8(c.caption));
        a->setToolTip(QString());
        // Only the Tool Bar row has no hint.
        if (c.hint != nullptr) {
            a->setStatusTip(QString::fromUtf8(c.hint));
        }
        if (c.image) {
            a->setIcon(ImageList1[*c.image]);
        }
        a->setCheckable(c.checkable);
        // The table is a local array that is gone when the slot runs, so the handler pointer is
        // captured by value. AfterEvent::run then calls it once the current event is handled.
        if (c.opensDialog) {
            connect(a, &QAction::triggered, this, [this, execute = c.execute] {
                AfterEvent::run(this, [this, execute] { (this->*execute)(); });
            });
        } else {
            // For a checkable command, Qt has already flipped the checked state when triggered
            // reaches the handler.
            connect(a, &QAction::triggered, this, c.execute);
        }
        *c.action = a;
        // Each action is also added to the window itself, apart from any menu or tool bar that
        // shows it.
        addAction(a);
    }
    // Saving the listing is a command of the window's own, beside the eleven of ActionList1.
    SaveListing->setParent(this);
    // The listing switches get their start-up states through the binding.
    ToolBarVisible->setChecked(true);
    // Copy Selection starts disabled. CopySelUpdate enables it when the listing view reports a
    // selection.
    CopySel->setEnabled(false);
}

// Arranges the existing actions into the File, Edit, Tools and Info submenus of MainMenu1.
// MenTools is stored because the constructor passes it to TreeCommands after this runs.
void TLexfold::createMenus()
{
    MainMenu1 = new QMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Adds a submenu with the given caption to MainMenu1, names it, and returns it.
    auto menu = [this](const char *name, const char *caption) {
        QMenu *m = MainMenu1->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // Separators get object names too, like every other item.
    auto separator = [](QMenu *m, const char *name) {
        m->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    QMenu *file = menu("MenFile", "File");
    file->addAction(LoadSettings);
    file->addAction(SaveSettings);
    file->addAction(SaveAs);
    file->addAction(SaveListing);
    MenExamples = file->addMenu(QStringLiteral("Examples"));
    MenExamples->setObjectName(QStringLiteral("MenExamples"));
    // One entry for each ready-made example. Its title and name are bytes turned into text through
    // fromBytes, and the name is appended to "Example-" to form the object name.
    for (const listing::Example &example : listing::examples()) {
        QAction *a = MenExamples->addAction(fromBytes(example.title));
        a->setObjectName(QStringLiteral("Example-") + fromBytes(example.name));
        a->setStatusTip(QStringLiteral("Use these ready-made settings; the current settings file "
                                       "stays as it is"));
        // The settings are copied into the slot, so each entry keeps its own values independent of
        // the example it came from.
        const listing::ListingSettings values = example.settings;
        connect(a, &QAction::triggered, this, [this, values] {
            // Deferred like the dialog commands, because ExampleExecute rebuilds the listing and
            // may show an error box.
            AfterEvent::run(this, [this, values] { ExampleExecute(values); });
        });
    }
    separator(file, "N1");
    file->addAction(ExitProg);
    QMenu *edit = menu("MenEdit", "Edit");
    edit->addAction(CopyAll);
    edit->addAction(CopySel);
    MenTools = menu("MenTools", "Tools");
    MenTools->addAction(ProgActive);
    MenTools->addAction(ShAdvanced);
    separator(MenTools, "N3");
    MenTools->addAction(UseFilter);
    separator(MenTools, "N2");
    MenTools->addAction(ToolBarVisible);
    // Each time Tools opens, Tool Bar's check mark is set from whether the tool bar is hidden.
    connect(MenTools, &QMenu::aboutToShow, this, &TLexfold::ToolBarVisibleUpdate);
    QMenu *info = menu("MenInfo", "Info");
    info->addAction(AboutView);
}

// Creates three top bands: the menu bar, the tool bar with the main commands, and a band holding
// the web link. Only the tool bar may float or dock at the bottom.
void TLexfold::createBands()
{
    MenuBar2 = new TMenuBar(this);
    MenuBar2->setObjectName(QStringLiteral("MenuBar2"));
    // A tool bar's window title is the name it has in the main window's list of bands.
    MenuBar2->setWindowTitle(QStringLiteral("MenuBar2"));
    MenuBar2->setMenu(MainMenu1);

    ToolBar2 = new QToolBar(QStringLiteral("ToolBar1"), this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar2->setIconSize(QSize(16, 16));
    ToolBar2->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    ToolBar2->setFloatable(true);
    // A null action stands for a separator. The name is still given to the separator, so every
    // slot in the bar has an object name.
    const std::pair<QAction *, const char *> buttons[] = {
        {LoadSettings, "ToolButton10"}, {SaveSettings, "ToolButton11"}, {nullptr, "ToolButton12"},
        {CopyAll, "ToolButton13"},      {CopySel, "ToolButton14"},      {nullptr, "ToolButton15"},
        {ProgActive, "ToolButton16"},   {nullptr, "ToolButton17"},      {ShAdvanced, "ToolButton1"},
        {nullptr, "ToolButton2"},       {AboutView, "ToolButton18"}};
    for (const auto &[action, name] : buttons) {
        if (action == nullptr) {
            ToolBar2->addSeparator()->setObjectName(QString::fromLatin1(name));
        } else {
            ToolBar2->addAction(action);
            // The tool button that the bar made for the action takes the name.
            ToolBar2->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
        }
    }
    // The signal fires however the bar is shown or hidden, so Tool Bar's check follows a close
    // made from the band list as well.
    connect(ToolBar2, &QToolBar::visibilityChanged, this, &TLexfold::ToolBarVisibleUpdate);
    new ToolBarWindow(ToolBar2, this);

    LinkBand = new QToolBar(QStringLiteral("Label6"), this);
    LinkBand->setObjectName(QStringLiteral("Label6Band"));
    Label6 = new LinkLabel(QString::fromUtf8(maker::kWebCaption), LinkBand);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setStatusTip(QStringLiteral("Visit the site of Brenvik Software"));
    Label6->setContentsMargins(4, 0, 4, 0);
    LinkBand->addWidget(Label6);
    // A click opens the maker's web address through Label5Click.
    connect(Label6, &LinkLabel::clicked, this, &TLexfold::Label5Click);

    // The cast gives the initializer list one element type, since MenuBar2 is a TMenuBar. Menu bar
    // and link band stay docked at the top.
    for (QToolBar *band : {static_cast<QToolBar *>(MenuBar2), LinkBand}) {
        band->setFloatable(false);
        band->setAllowedAreas(Qt::TopToolBarArea);
    }
    // Added to the same area in this order, the bands sit side by side: menu bar, tool bar, link.
    for (QToolBar *band : {static_cast<QToolBar *>(MenuBar2), ToolBar2, LinkBand}) {
        band->setStatusTip(kNotice);
        addToolBar(Qt::TopToolBarArea, band);
    }
}

// Makes the three file dialogs once. They are kept and reused with exec, so each keeps its
// directory and selected name between uses; loadSettingsFile and SaveExecute preset SaveDialog1's
// name.
void TLexfold::createDialogs()
{
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // Saving asks no question before replacing an existing file.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    for (QFileDialog *dialog : {OpenDialog1, SaveDialog1}) {
        // finished fires on accept and reject alike, so the pop-up is closed however the dialog
        // ends. Using the dialog as context ties the connection to its life.
        connect(dialog, &QDialog::finished, dialog, [dialog] { closeCompletion(dialog); });
        // The Qt-drawn dialog keeps its widgets, completer among them, as children that
        // closeCompletion can find.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setFileMode(QFileDialog::AnyFile);
        // A name typed without a suffix gets ".ini" added, e.g. "mine" becomes "mine.ini".
        dialog->setDefaultSuffix(QStringLiteral("ini"));
        dialog->setNameFilter(QStringLiteral("Lexfold Settings (*.ini)"));
    }
    ListingDialog = new QFileDialog(this, QStringLiteral("Save Listing As"));
    ListingDialog->setObjectName(QStringLiteral("ListingDialog"));
    ListingDialog->setOption(QFileDialog::DontUseNativeDialog);
    ListingDialog->setAcceptMode(QFileDialog::AcceptSave);
    ListingDialog->setFileMode(QFileDialog::AnyFile);
    connect(ListingDialog, &QDialog::finished, ListingDialog,
            [this] { closeCompletion(ListingDialog); });
    // No default suffix is set here, so the name is kept as typed under any of the three filters.
    ListingDialog->setNameFilters({QStringLiteral("Web Pages (*.htm *.html)"),
                                   QStringLiteral("Text Files (*.txt)"),
                                   QStringLiteral("All Files (*)")});
}

} // namespace lexfold::ui
