// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/text.h"

#include "listing/EntryLines.h"
#include "listing/Listing.h"
#include "listing/ListingValues.h"
#include "platform/EntryList.h"
#include "platform/SafeWrite.h"
#include "settings/SettingsFile.h"
#include "ui/AdvancedPanel.h"
#include "ui/AfterEvent.h"
#include "ui/BasicPanel.h"
#include "ui/BrowserPanel.h"
#include "ui/Browsing.h"
#include "ui/Bytes.h"
#include "ui/DirectoryListBox.h"
#include "ui/DriveComboBox.h"
#include "ui/ErrorBox.h"
#include "ui/FileListBox.h"
#include "ui/HintTracker.h"
#include "ui/ListingView.h"
#include "ui/Maker.h"
#include "ui/MenuBar.h"
#include "ui/PaneSplitter.h"
#include "ui/SettingEdit.h"
#include "ui/SettingMemo.h"
#include "ui/ShortcutFilter.h"
#include "ui/TreeCommands.h"
#include "ui/TreeReading.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace lexfold::ui {

namespace {

const QString kNotice = QString::fromUtf8(maker::kNotice);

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
    TreeCommands1 = new TreeCommands(this, MenTools);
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
    TreeReading1 = new TreeReading(StatBar, this);
    connect(TreeReading1, &TreeReading::listed, this,
            [this] { Panel1->output()->setListing(TreeReading1->takeListing()); });

    createDialogs();

    bindSettings();
    browsing_ = new Browsing(FileListBox1, Panel1, this);
    connect(browsing_, &Browsing::news, StatBar,
            [this](const QString &message) { StatBar->showMessage(message); });
    connect(Panel1->output(), &ListingView::selectionPresenceChanged, this,
            &TLexfold::CopySelUpdate);
    // The process's directory is where the window starts; a relative settings file named later
    // is found there too.
    startDirectory_ = std::filesystem::current_path().string();
    browsing_->start();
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

void TLexfold::bindSettings()
{
    binding_.bindAll(this);

    // FCB shows the command's state and runs the command when clicked.
    connect(UseFilter, &QAction::toggled, Basic->useFilter(), &QCheckBox::setChecked);
    connect(Basic->useFilter(), &QCheckBox::clicked, UseFilter, &QAction::trigger);
}

void TLexfold::connectChanges()
{
    connect(&binding_, &SettingsBinding::changed, this, [this](listing::ValueId id) {
        if (listing::listingValue(id).changesMask) {
            FilterChange();
        } else {
            AnythingChange();
        }
    });
    connect(Panel1->tree(), &DirectoryListBox::clicked, this, &TLexfold::AnythingChange);
    connect(TreeCommands1, &TreeCommands::changed, this, &TLexfold::FilterChange);
    connect(FileListBox1, &FileListBox::changed, this, &TLexfold::AnythingChange);
}

void TLexfold::openDirectory(const std::string &directory)
{
    browsing_->openDirectory(directory);
}

void TLexfold::openDirectoryOrReport(const std::string &directory)
{
    guarded([this, &directory] { openDirectory(directory); });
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
    output->setListing(std::string());
    // A tree still being read was read for values that are gone.
    TreeReading1->stop();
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
    if (const listing::ListingSettings values = currentSettings(); TreeReading::walks(values)) {
        TreeReading1->read(FileListBox1->directory(), values);
        return;
    }
    std::shared_ptr<const listing::ListingLines> lines;
    try {
        lines = builtLines();
    } catch (const std::exception &e) {
        showErrorBox(this, fromBytes(e.what()));
        return;
    }
    output->setListing(std::move(lines));
}

std::shared_ptr<const listing::ListingLines> TLexfold::builtLines()
{
    std::shared_ptr<const platform::EntryList> entries = FileListBox1->sharedEntries();
    const listing::ListingSettings values = currentSettings();
    std::shared_ptr<const std::vector<listing::EntryDetails>> details;
    if (listing::usesDetails(values)) {
        details = FileListBox1->sharedDetails();
    }
    if (entries != orderedEntries_) {
        order_ = std::make_shared<const listing::EntryOrder>(*entries);
        orderedEntries_ = entries;
    }
    return std::make_shared<listing::EntryLines>(std::move(entries), order_, values,
                                                 std::move(details));
}

std::string TLexfold::builtListing()
{
    const platform::EntryList &entries = FileListBox1->entries();
    const listing::ListingSettings values = currentSettings();
    if (TreeReading::walks(values)) {
        return TreeReading::listNow(FileListBox1->directory(), values);
    }
    std::span<const listing::EntryDetails> details;
    if (listing::usesDetails(values)) {
        details = FileListBox1->details();
    }
    return listing::buildListing(entries, values, details);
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
    const listing::ListingSettings values = currentSettings();
    FileListBox1->setRules(values.exclude, values.hidden);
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
    } else {
        TreeReading1->stop();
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
    CopySel->setEnabled(Panel1->output()->hasSelection());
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

void TLexfold::SaveFile(const std::string &path)
{
    const settings::MemoryStream record = settings::writeRecord(currentSettings());
    platform::writeFileSafely(path, record.bytes());
}

} // namespace lexfold::ui
