// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/text.h"

#include "listing/Examples.h"
#include "listing/Listing.h"
#include "platform/EntryList.h"
#include "settings/SettingsFile.h"
#include "ui/AdvancedPanel.h"
#include "ui/AfterEvent.h"
#include "ui/BasicPanel.h"
#include "ui/BrowserPanel.h"
#include "ui/Bytes.h"
#include "ui/DirectoryListBox.h"
#include "ui/DriveComboBox.h"
#include "ui/ErrorBox.h"
#include "ui/FileListBox.h"
#include "ui/HintTracker.h"
#include "ui/LinkLabel.h"
#include "ui/ListingView.h"
#include "ui/Maker.h"
#include "ui/MenuBar.h"
#include "ui/PaneSplitter.h"
#include "ui/SettingEdit.h"
#include "ui/SettingMemo.h"
#include "ui/ShortcutFilter.h"
#include "ui/ToolBarWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

namespace lexfold::ui {

namespace {

const QString kNotice = QString::fromUtf8(maker::kNotice);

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

} // namespace

TLexfold::TLexfold(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Lexfold"));
    setWindowTitle(QStringLiteral("Lexfold - Brenvik Software"));
    setMinimumSize(400, 200);
    resize(641, 481);

    FileListBox1 = new FileListBox(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));

    createActions();
    createMenus();
    createBands();

    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    Splitter2 = new PaneSplitter(Qt::Vertical, 0, 1, central);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Panel4 = new QWidget(Splitter2);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Basic = new BasicPanel(kNotice, UseFilter->statusTip(), Panel4);
    Advanced = new AdvancedPanel(Panel4);
    Advanced->hide();
    auto *panel4Layout = new QVBoxLayout(Panel4);
    panel4Layout->setContentsMargins(0, 0, 0, 0);
    panel4Layout->setSpacing(0);
    panel4Layout->addWidget(Basic, 0, Qt::AlignTop);
    panel4Layout->addWidget(Advanced, 1);
    Panel1 = new BrowserPanel(Splitter2);
    Panel1->setMinimumHeight(1);
    Splitter2->addWidget(Panel4);
    Splitter2->addWidget(Panel1);
    Splitter2->setCollapsible(1, false);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    centralLayout->addWidget(Splitter2);
    setCentralWidget(central);

    StatBar = new QStatusBar(this);
    StatBar->setObjectName(QStringLiteral("StatBar"));
    setStatusBar(StatBar);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    for (QFileDialog *dialog : {OpenDialog1, SaveDialog1}) {
        connect(dialog, &QDialog::finished, dialog, [dialog] { closeCompletion(dialog); });
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setFileMode(QFileDialog::AnyFile);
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
    ListingDialog->setNameFilters({QStringLiteral("Web Pages (*.htm *.html)"),
                                   QStringLiteral("Text Files (*.txt)"),
                                   QStringLiteral("All Files (*)")});

    bindSettings();
    connectBrowsing();
    setTabOrderChain();
    new AfterEvent(this);
    new ShortcutFilter(this);
    FormCreate();
    Panel1->output()->setFocus();
    // No size the window allows squeezes a panel below what its controls need.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(400, 200)));
}

void TLexfold::FormCreate()
{
    hints_ = new HintTracker(this);
    connect(hints_, &HintTracker::hintChanged, this, &TLexfold::Hinty);
    for (QAction *item : MainMenu1->actions()) {
        hints_->trackMenu(item->menu());
    }
    hints_->trackMenu(MenExamples);
    connect(Advanced, &AdvancedPanel::menuOpening, hints_, &HintTracker::trackMenu);
    // The start-up values go in before anything listens, so building the window lists once.
    binding_.apply(listing::ListingSettings::startup());
    applyActiveImage();
    applyFilterMask();
    connectChanges();
    AnythingChange();
}

void TLexfold::createActions()
{
    struct Command {
        QAction **action;
        const char *name;
        const char *caption;
        const char *hint;
        std::optional<Image> image;
        QKeySequence key;
        bool checkable;
    };
    const Command commands[] = {
        {&LoadSettings, "LoadSettings", "Load Settings", "Load previously saved settings from disk",
         Image::Load, QKeySequence(Qt::CTRL | Qt::Key_O), false},
        {&SaveSettings, "SaveSettings", "SaveSettings", "Save current settings to disk",
         Image::Save, QKeySequence(Qt::CTRL | Qt::Key_S), false},
        {&SaveAs, "SaveAs", "Save As...", "Save current settings to disk with another filename",
         Image::Save, QKeySequence(Qt::Key_F12), false},
        {&SaveListing, "SaveListing", "Save Listing As...",
         "Save the listing to a file, exactly as Copy All copies it", std::nullopt,
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S), false},
        {&ExitProg, "ExitProg", "Exit", "Close this program", Image::Exit,
         QKeySequence(Qt::ALT | Qt::Key_F4), false},
        {&ProgActive, "ProgActive", "Active",
         "Switching directory-generation off might speed up browsing large directorys.",
         Image::ActiveOn, QKeySequence(Qt::Key_F9), true},
        {&AboutView, "AboutView", "About", "Information about this program", Image::About,
         QKeySequence(), false},
        {&CopyAll, "CopyAll", "Copy All", "Copy all the text to the clipboard", Image::CopyAll,
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C), false},
        {&CopySel, "CopySel", "Copy Selection", "Copy the selected text to the clipboard",
         Image::CopySelection, QKeySequence(Qt::CTRL | Qt::Key_C), false},
        {&ShAdvanced, "ShAdvanced", "Advanced", "Show or hide the advanced panel", Image::Advanced,
         QKeySequence(Qt::Key_F10), true},
        {&ToolBarVisible, "ToolBarVisible", "Tool Bar", nullptr, std::nullopt, QKeySequence(),
         true},
        {&UseFilter, "UseFilter", "Use Filter", "Switch the filter option on or off", std::nullopt,
         QKeySequence(Qt::CTRL | Qt::Key_F), true},
    };
    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    for (const Command &c : commands) {
        auto *a = new QAction(ActionList1);
        a->setObjectName(QString::fromLatin1(c.name));
        QString text = QString::fromUtf8(c.caption);
        if (!c.key.isEmpty()) {
            text += QLatin1Char('\t') + shortcutText(c.key);
            a->setShortcut(c.key);
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        a->setText(text);
        a->setIconText(QString::fromUtf8(c.caption));
        a->setToolTip(QString());
        if (c.hint != nullptr) {
            a->setStatusTip(QString::fromUtf8(c.hint));
        }
        if (c.image) {
            a->setIcon(ImageList1[*c.image]);
        }
        a->setCheckable(c.checkable);
        *c.action = a;
        addAction(a);
    }
    // Saving the listing is a command of the window's own, beside the eleven of ActionList1.
    SaveListing->setParent(this);
    // The listing switches get their start-up states through the binding.
    ToolBarVisible->setChecked(true);
    CopySel->setEnabled(false);

    // A dialog or an error box runs events of its own: chosen in a menu, or by its key while a
    // menu is open, such a command runs once the menu's event is over.
    const auto afterMenus = [this](void (TLexfold::*handler)()) {
        return [this, handler] { AfterEvent::run(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(LoadSettings, &QAction::triggered, this, afterMenus(&TLexfold::LoadSettingsExecute));
    connect(SaveSettings, &QAction::triggered, this, afterMenus(&TLexfold::SaveSettingsExecute));
    connect(SaveAs, &QAction::triggered, this, afterMenus(&TLexfold::SaveExecute));
    connect(SaveListing, &QAction::triggered, this, afterMenus(&TLexfold::SaveListingExecute));
    connect(ExitProg, &QAction::triggered, this, &TLexfold::ExitProgExecute);
    connect(ProgActive, &QAction::triggered, this, &TLexfold::ProgActiveExecute);
    connect(AboutView, &QAction::triggered, this, &TLexfold::AboutViewExecute);
    connect(CopyAll, &QAction::triggered, this, &TLexfold::CopyAllExecute);
    connect(CopySel, &QAction::triggered, this, &TLexfold::CopySelExecute);
    connect(ShAdvanced, &QAction::triggered, this, &TLexfold::ShAdvancedExecute);
    connect(ToolBarVisible, &QAction::triggered, this, &TLexfold::ToolBarVisibleExecute);
    connect(UseFilter, &QAction::triggered, this, &TLexfold::FilterChange);
}

void TLexfold::createMenus()
{
    MainMenu1 = new QMenu(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto menu = [this](const char *name, const char *caption) {
        QMenu *m = MainMenu1->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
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
    for (const listing::Example &example : listing::examples()) {
        QAction *a = MenExamples->addAction(fromBytes(example.title));
        a->setObjectName(QStringLiteral("Example-") + fromBytes(example.name));
        a->setStatusTip(QStringLiteral("Use these ready-made settings; the current settings file "
                                       "stays as it is"));
        const listing::ListingSettings values = example.settings;
        connect(a, &QAction::triggered, this, [this, values] {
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
    connect(MenTools, &QMenu::aboutToShow, this, &TLexfold::ToolBarVisibleUpdate);
    QMenu *info = menu("MenInfo", "Info");
    info->addAction(AboutView);
}

void TLexfold::createBands()
{
    MenuBar2 = new TMenuBar(this);
    MenuBar2->setObjectName(QStringLiteral("MenuBar2"));
    MenuBar2->setWindowTitle(QStringLiteral("MenuBar2"));
    MenuBar2->setMenu(MainMenu1);

    ToolBar2 = new QToolBar(QStringLiteral("ToolBar1"), this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar2->setIconSize(QSize(16, 16));
    ToolBar2->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    ToolBar2->setFloatable(true);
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
            ToolBar2->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
        }
    }
    connect(ToolBar2, &QToolBar::visibilityChanged, this, &TLexfold::ToolBarVisibleUpdate);
    new ToolBarWindow(ToolBar2, this);

    LinkBand = new QToolBar(QStringLiteral("Label6"), this);
    LinkBand->setObjectName(QStringLiteral("Label6Band"));
    Label6 = new LinkLabel(QString::fromUtf8(maker::kWebCaption), LinkBand);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setStatusTip(QStringLiteral("Visit the site of Brenvik Software"));
    Label6->setContentsMargins(4, 0, 4, 0);
    LinkBand->addWidget(Label6);
    connect(Label6, &LinkLabel::clicked, this, &TLexfold::Label5Click);

    for (QToolBar *band : {static_cast<QToolBar *>(MenuBar2), LinkBand}) {
        band->setFloatable(false);
        band->setAllowedAreas(Qt::TopToolBarArea);
    }
    for (QToolBar *band : {static_cast<QToolBar *>(MenuBar2), ToolBar2, LinkBand}) {
        band->setStatusTip(kNotice);
        addToolBar(Qt::TopToolBarArea, band);
    }
}

void TLexfold::bindSettings()
{
    using settings::Field;
    binding_.bind(Field::DirPrefix, Basic->dirPrefix());
    binding_.bind(Field::DirPostfix, Basic->dirPostfix());
    binding_.bind(Field::FilePrefix, Basic->filePrefix());
    binding_.bind(Field::FilePostfix, Basic->filePostfix());
    binding_.bind(Field::FilterText, Basic->filterText());
    binding_.bind(Field::DirTemplate, Advanced->dirTemplate());
    binding_.bind(Field::FileTemplate, Advanced->fileTemplate());
    binding_.bind(Field::HideExtension, Basic->hideExtension());
    binding_.bind(Field::DontListDirs, Basic->dontListDirs());
    binding_.bind(Field::UseFilter, UseFilter);
    binding_.bind(Field::Active, ProgActive);
    binding_.bind(Field::Advanced, ShAdvanced);

    // FCB shows the command's state and runs the command when clicked.
    connect(UseFilter, &QAction::toggled, Basic->useFilter(), &QCheckBox::setChecked);
    connect(Basic->useFilter(), &QCheckBox::clicked, UseFilter, &QAction::trigger);
}

void TLexfold::connectChanges()
{
    for (SettingMemo *memo :
         {Basic->dirPrefix(), Basic->dirPostfix(), Basic->filePrefix(), Basic->filePostfix(),
          Advanced->dirTemplate(), Advanced->fileTemplate()}) {
        connect(memo, &SettingMemo::valueChanged, this, &TLexfold::AnythingChange);
    }
    for (QCheckBox *box : {Basic->hideExtension(), Basic->dontListDirs()}) {
        connect(box, &QCheckBox::toggled, this, &TLexfold::AnythingChange);
    }
    connect(Basic->filterText(), &SettingEdit::valueChanged, this, &TLexfold::FilterChange);
    connect(Panel1->tree(), &DirectoryListBox::clicked, this, &TLexfold::AnythingChange);
    connect(FileListBox1, &FileListBox::changed, this, &TLexfold::AnythingChange);
    connect(FileListBox1, &FileListBox::followed, this, &TLexfold::DiskFollowed);
    connect(FileListBox1, &FileListBox::vanished, this, &TLexfold::DirectoryVanished);
}

void TLexfold::connectBrowsing()
{
    DriveComboBox *drives = Panel1->drives();
    DirectoryListBox *tree = Panel1->tree();
    connect(tree, &DirectoryListBox::openRequested, this, [this, tree](const std::string &path) {
        guarded([this, tree, &path] { moveTo(path, tree->root()); });
    });
    connect(drives, &DriveComboBox::driveChosen, this,
            [this, drives, tree](const std::string &root, const std::string &directory) {
                // Chosen in the drive list's pop-up: the move and its error box come after.
                AfterEvent::run(this, [this, drives, tree, root, directory] {
                    try {
                        moveTo(directory, root);
                    } catch (const std::exception &e) {
                        drives->follow(tree->root(), tree->directory()); // back to the tree's drive
                        showErrorBox(this, fromBytes(e.what()));
                    }
                });
            });
    connect(tree, &DirectoryListBox::directoryChanged, drives,
            [drives, tree] { drives->follow(tree->root(), tree->directory()); });
    connect(Panel1->output(), &ListingView::selectionPresenceChanged, this,
            &TLexfold::CopySelUpdate);

    // The process's directory is where the window starts.
    startDirectory_ = std::filesystem::current_path().string();
    try {
        openDirectory(startDirectory_);
    } catch (const std::exception &) {
        try {
            moveTo("/", "/");
        } catch (const std::exception &) {
            // Nothing readable: the tree and the file list stay empty.
        }
    }
}

void TLexfold::openDirectory(const std::string &directory)
{
    const std::string path = DirectoryListBox::walkedPath(directory);
    moveTo(path, Panel1->drives()->rootOf(path));
}

void TLexfold::openDirectoryOrReport(const std::string &directory)
{
    guarded([this, &directory] { openDirectory(directory); });
}

void TLexfold::moveTo(const std::string &directory, const std::string &root)
{
    const std::string path = DirectoryListBox::walkedPath(directory);
    // One reading serves both: the file list's, when it moves, gives the subdirectories too.
    std::vector<std::string> subdirectories;
    if (FileListBox1->isAt(path)) {
        subdirectories = platform::EntryList::subdirectories(path);
    } else {
        FileListBox1->setDirectory(path);
        subdirectories = FileListBox1->entries().subdirectories();
    }
    Panel1->tree()->setDirectory(path, root, std::move(subdirectories));
}

void TLexfold::setTabOrderChain()
{
    const QList<QWidget *> chain = {
        Panel1->output(),        Panel1->tree(),          Panel1->drives(),     MenuBar2,
        Basic->hideExtension(),  Basic->dontListDirs(),   Basic->filePostfix(), Basic->filePrefix(),
        Basic->dirPrefix(),      Basic->dirPostfix(),     Basic->filterText(),  Basic->useFilter(),
        Advanced->dirTemplate(), Advanced->fileTemplate()};
    for (qsizetype i = 1; i < chain.size(); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}

void TLexfold::AnythingChange()
{
    ListingView *output = Panel1->output();
    output->setListing({});
    if (!ProgActive->isChecked()) {
        return;
    }
    if (AfterEvent::inHandler()) {
        // A pop-up, a dialog or a drop is still in its own handler, which the waiting events
        // could free under it: they run, and the listing is built, once that handler is over.
        if (!rebuildPending_) {
            rebuildPending_ = true;
            AfterEvent::run(this, [this] {
                rebuildPending_ = false;
                AnythingChange();
            });
        }
        return;
    }
    // Waiting events run now; a rebuild that one of them starts runs to its end inside this one,
    // and this one then goes on with the values as they are after it.
    QCoreApplication::processEvents();
    std::string text;
    try {
        text = builtListing();
    } catch (const std::exception &e) {
        showErrorBox(this, fromBytes(e.what()));
        return;
    }
    output->setListing(std::move(text));
}

std::string TLexfold::builtListing()
{
    const platform::EntryList &entries = FileListBox1->entries();
    const listing::ListingSettings values = currentSettings();
    std::span<const listing::EntryDetails> details;
    if (listing::usesDetails(values)) {
        details = FileListBox1->details();
    }
    return listing::buildListing(entries, values, details);
}

void TLexfold::DiskFollowed()
{
    DirectoryListBox *tree = Panel1->tree();
    tree->setDirectory(tree->directory(), tree->root(), FileListBox1->entries().subdirectories());
}

void TLexfold::DirectoryVanished()
{
    // The nearest directory above that can still be read takes its place.
    const std::filesystem::path gone(Panel1->tree()->directory());
    std::error_code error;
    const QString message = std::filesystem::is_directory(gone, error)
                                ? QStringLiteral("%1 can no longer be read; showing %2")
                                : QStringLiteral("%1 is gone; showing %2");
    for (std::filesystem::path up = gone.parent_path();; up = up.parent_path()) {
        try {
            moveTo(up.string(), Panel1->tree()->root());
            StatBar->showMessage(message.arg(fromBytes(gone.string()), fromBytes(up.string())));
            return;
        } catch (const std::exception &) {
            if (up == up.root_path()) {
                return;
            }
        }
    }
}

void TLexfold::guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &e) {
        showErrorBox(this, fromBytes(e.what()));
    }
}

void TLexfold::applyFilterMask()
{
    const bool on = Basic->useFilter()->isChecked();
    Basic->filterText()->setEnabled(on);
    FileListBox1->setMask(
        listing::ListingSettings::effectiveMask(on, Basic->filterText()->value()));
}

void TLexfold::FilterChange()
{
    // A triggered Use Filter command has already inverted its own state (and FCB followed it);
    // an edit of the filter text leaves the switch alone. A paste from the filter's context menu
    // or a drop reads the directory and may show an error box only after that event.
    AfterEvent::run(this, [this] {
        guarded([this] {
            applyFilterMask();
            AnythingChange();
        });
    });
}

void TLexfold::applyActiveImage()
{
    ProgActive->setIcon(ImageList1[ProgActive->isChecked() ? Image::ActiveOn : Image::ActiveOff]);
}

void TLexfold::ProgActiveExecute()
{
    applyActiveImage();
    if (ProgActive->isChecked()) {
        AnythingChange();
    }
}

void TLexfold::showPanels()
{
    Advanced->setVisible(ShAdvanced->isChecked());
    Basic->setVisible(!ShAdvanced->isChecked());
}

void TLexfold::ShAdvancedExecute()
{
    showPanels();
    AnythingChange();
}

void TLexfold::ToolBarVisibleExecute()
{
    ToolBar2->setVisible(ToolBarVisible->isChecked());
}

void TLexfold::ToolBarVisibleUpdate()
{
    ToolBarVisible->setChecked(!ToolBar2->isHidden());
}

void TLexfold::CopyAllExecute()
{
    copyToClipboard(Panel1->output()->listing());
}

void TLexfold::CopySelExecute()
{
    copyToClipboard(Panel1->output()->selectedListing());
}

void TLexfold::CopySelUpdate()
{
    CopySel->setEnabled(Panel1->output()->selectionLength() > 0);
}

void TLexfold::ExitProgExecute()
{
    close();
}

void TLexfold::AboutViewExecute()
{
    if (about_ != nullptr && !about_->isVisible()) {
        about_->show();
        // It takes the keyboard at once, so Tab, Return and Esc go to it.
        about_->raise();
        about_->activateWindow();
    }
}

void TLexfold::Label5Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(maker::kWebAddress)));
}

void TLexfold::Hinty()
{
    QString hint = hints_->hint();
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        hint = hint.mid(bar + 1);
    }
    if (hint.isEmpty()) {
        StatBar->clearMessage();
    } else {
        StatBar->showMessage(hint);
    }
}

void TLexfold::LoadSettingsExecute()
{
    if (OpenDialog1->exec() != QDialog::Accepted || OpenDialog1->selectedFiles().isEmpty()) {
        return;
    }
    loadSettingsOrReport(pathBytes(OpenDialog1->selectedFiles().constFirst(),
                                   {CurrentSettingsFile, Panel1->tree()->directory()}));
}

void TLexfold::loadSettingsFile(const std::string &path)
{
    // The window has moved since it started; the name the user gave has not.
    const std::string full =
        std::filesystem::path(path).is_absolute()
            ? path
            : (std::filesystem::path(startDirectory_) / path).lexically_normal().string();
    settings::MemoryStream stream = settings::readSettingsFile(full);
    settings::readRecord(stream, binding_);
    CurrentSettingsFile = full;
    SaveDialog1->selectFile(fromBytes(full));
    settingsApplied();
}

void TLexfold::settingsApplied()
{
    showPanels();
    // The loaded switches take effect as their own commands would make them.
    applyActiveImage();
    guarded([this] { applyFilterMask(); });
    AnythingChange();
}

void TLexfold::ExampleExecute(const listing::ListingSettings &values)
{
    binding_.apply(values);
    settingsApplied();
}

void TLexfold::loadSettingsOrReport(const std::string &path)
{
    guarded([this, &path] { loadSettingsFile(path); });
}

void TLexfold::SaveSettingsExecute()
{
    if (!CurrentSettingsFile.empty()) {
        guarded([this] { SaveFile(CurrentSettingsFile); });
    } else {
        SaveExecute();
    }
}

void TLexfold::SaveExecute()
{
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) {
        return;
    }
    const std::string path = pathBytes(SaveDialog1->selectedFiles().constFirst(),
                                       {CurrentSettingsFile, Panel1->tree()->directory()});
    guarded([this, &path] {
        SaveFile(path);
        CurrentSettingsFile = path;
        // The name as saved, suffix and all, is proposed next.
        SaveDialog1->selectFile(fromBytes(path));
    });
}

void TLexfold::SaveListingExecute()
{
    const QString proposed =
        ShAdvanced->isChecked() ? QStringLiteral("index.htm") : QStringLiteral("listing.txt");
    std::string proposal = Panel1->tree()->directory();
    if (proposal.empty() || proposal.back() != '/') {
        proposal += '/';
    }
    proposal += toBytes(proposed);
    // A directory whose name is not UTF-8 is one the dialog cannot open: it opens the nearest
    // one above that it can and proposes the rest of the path from there; the parts the user
    // leaves as they are keep their bytes.
    std::filesystem::path opened(Panel1->tree()->directory());
    while (opened.has_relative_path() && toBytes(fromBytes(opened.string())) != opened.string()) {
        opened = opened.parent_path();
    }
    const std::string from = opened.string();
    const std::size_t restAt = from.size() + (from.empty() || from.back() != '/' ? 1 : 0);
    ListingDialog->setDirectory(fromBytes(from));
    // The filter that shows the files the proposal could replace.
    ListingDialog->selectNameFilter(ShAdvanced->isChecked()
                                        ? QStringLiteral("Web Pages (*.htm *.html)")
                                        : QStringLiteral("Text Files (*.txt)"));
    ListingDialog->selectFile(fromBytes(std::string_view(proposal).substr(restAt)));
    if (ListingDialog->exec() != QDialog::Accepted || ListingDialog->selectedFiles().isEmpty()) {
        return;
    }
    const std::string path = pathBytes(ListingDialog->selectedFiles().constFirst(), {proposal});
    guarded([this, &path] {
        // With Active off the output area stays empty; the user asked for a file, so it gets the
        // listing of the values and entries as they are now.
        settings::writeFileSafely(path, ProgActive->isChecked() ? Panel1->output()->listing()
                                                                : builtListing());
    });
}

void TLexfold::SaveFile(const std::string &path)
{
    const settings::MemoryStream record = settings::writeRecord(currentSettings());
    settings::writeFileSafely(path, record.bytes());
}

} // namespace lexfold::ui
