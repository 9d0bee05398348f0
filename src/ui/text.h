// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window. The user picks a drive and a directory on the left, edits the listing values
// at the top (BasicPanel in basic mode, AdvancedPanel in advanced mode) and reads the listing on
// the right in DirList.
//
// The window wires its parts together; none of them knows another. Browsing keeps the window's
// place in the file system: the hidden FileListBox1, whose one reading also gives the tree its
// subdirectories, the tree and the drive selector. SettingsBinding ties each row of the table
// of values (listing/ListingValues.h) to the widget or command that holds it: a rebuild reads
// the values through it, start-up and Load Settings write them through it, and its one change
// signal starts a rebuild. The commands, the menu and the bands are built in WindowCommands.cpp
// from a table that carries each command's handler.
//
// Every change ends in AnythingChange: it empties DirList, stops if Active is off, lets waiting
// events run (a rebuild they start runs inside this one, to its end), then reads the values and
// the entries of the file list's latest reading and hands DirList the listing they make, as lines
// that the engine makes when they are shown: a rebuild that no one looks at before the next
// costs no pass over the entries. Commands (the QActions of ActionList1) are shared by the menu,
// the tool bar, the filter check box and the keyboard; ShortcutFilter offers their keys to them
// before the focused field sees the key.

#include <QMainWindow>

#include "listing/ListingSettings.h"
#include "ui/Bytes.h"
#include "ui/ImageList.h"
#include "ui/SettingsBinding.h"

#include <functional>
#include <memory>
#include <string>

class QAction;
class QFileDialog;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolBar;

namespace lexfold::listing {
class EntryOrder;
class ListingLines;
} // namespace lexfold::listing

namespace lexfold::platform {
class EntryList;
} // namespace lexfold::platform

namespace lexfold::ui {

class AdvancedPanel;
class BasicPanel;
class BrowserPanel;
class Browsing;
class FileListBox;
class HintTracker;
class LinkLabel;
class TMenuBar;
class TreeCommands;
class TreeReading;

class TLexfold : public QMainWindow {
    Q_OBJECT

  public:
    explicit TLexfold(QWidget *parent = nullptr);

    void setAboutWindow(QWidget *about) { about_ = about; }

    // The twelve listing values, read from their holders now.
    listing::ListingSettings currentSettings() const { return binding_.read(); }

    // Shows `directory` in the tree and lists it, on the drive that holds it. Throws
    // platform::PlatformError and changes nothing when it cannot be read.
    void openDirectory(const std::string &directory);

    // The same for a directory that the user named: a failure shows in the error box and the
    // window stays where it is.
    void openDirectoryOrReport(const std::string &directory);
    void openDirectoryOrReport(const QString &directory)
    {
        openDirectoryOrReport(toBytes(directory));
    }

    // Load Settings once the file is chosen; throws what the file and stream layer raise. A
    // relative path names a file in the directory the window was started in.
    void loadSettingsFile(const std::string &path);
    void loadSettingsFile(const QString &path) { loadSettingsFile(toBytes(path)); }
    // The same, showing a failure in the error box as the command does.
    void loadSettingsOrReport(const std::string &path);
    void loadSettingsOrReport(const QString &path) { loadSettingsOrReport(toBytes(path)); }
    // Writes the current settings to `path`; throws what the file and stream layer raise.
    void SaveFile(const std::string &path);
    void SaveFile(const QString &path) { SaveFile(toBytes(path)); }

    // The full path of the current settings file, empty while there is none.
    QString currentSettingsFile() const { return fromBytes(CurrentSettingsFile); }

  private:
    void FormCreate();
    void createActions();
    void createMenus();
    void createBands();
    void createDialogs();
    void bindSettings();
    void connectChanges();
    void setTabOrderChain();

    void AnythingChange();
    // The listing of the values and entries as they are now; throws when the entries cannot
    // be read.
    std::string builtListing();
    // The same listing, made line by line as it is shown.
    std::shared_ptr<const listing::ListingLines> builtLines();
    void FilterChange();
    void ProgActiveExecute();
    void ShAdvancedExecute();
    void ToolBarVisibleExecute();
    void ToolBarVisibleUpdate();
    void CopyAllExecute();
    void CopySelExecute();
    void CopySelUpdate();
    void ExitProgExecute();
    void AboutViewExecute();
    void LoadSettingsExecute();
    void SaveSettingsExecute();
    void SaveExecute();
    void SaveListingExecute();
    void ExampleExecute(const listing::ListingSettings &values);
    void Label5Click();
    void Hinty();

    // What a load does once the values are in their holders.
    void settingsApplied();
    void applyFilterMask();
    void applyActiveImage();
    void showPanels();
    // Runs `command`, showing in the error box whatever it raises.
    void guarded(const std::function<void()> &command);

    ImageList ImageList1;
    SettingsBinding binding_;

    QObject *ActionList1 = nullptr;
    QAction *LoadSettings = nullptr;
    QAction *SaveSettings = nullptr;
    QAction *SaveAs = nullptr;
    QAction *SaveListing = nullptr;
    QAction *ExitProg = nullptr;
    QAction *ProgActive = nullptr;
    QAction *AboutView = nullptr;
    QAction *CopyAll = nullptr;
    QAction *CopySel = nullptr;
    QAction *ShAdvanced = nullptr;
    QAction *ToolBarVisible = nullptr;
    QAction *UseFilter = nullptr;

    QMenu *MainMenu1 = nullptr;
    QMenu *MenExamples = nullptr;
    QMenu *MenTools = nullptr;
    TMenuBar *MenuBar2 = nullptr;
    QToolBar *ToolBar2 = nullptr;
    QToolBar *LinkBand = nullptr;
    LinkLabel *Label6 = nullptr;

    QSplitter *Splitter2 = nullptr;
    QWidget *Panel4 = nullptr;
    BasicPanel *Basic = nullptr;
    AdvancedPanel *Advanced = nullptr;
    BrowserPanel *Panel1 = nullptr;
    FileListBox *FileListBox1 = nullptr;
    QStatusBar *StatBar = nullptr;

    QFileDialog *OpenDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;
    QFileDialog *ListingDialog = nullptr;

    TreeCommands *TreeCommands1 = nullptr;
    TreeReading *TreeReading1 = nullptr;

    HintTracker *hints_ = nullptr;
    Browsing *browsing_ = nullptr;
    QWidget *about_ = nullptr;
    std::string CurrentSettingsFile;
    std::string startDirectory_;
    bool rebuildPending_ = false;
    // Which entries the listing's passes take, for the reading they were found in.
    std::shared_ptr<const platform::EntryList> orderedEntries_;
    std::shared_ptr<const listing::EntryOrder> order_;
};

} // namespace lexfold::ui
