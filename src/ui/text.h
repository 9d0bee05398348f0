#pragma once

// The main window. The user picks a drive and a directory on the left (DriveComboBox1 moves
// DirectoryListBox2, which moves the hidden FileListBox1); the listing values are edited at the
// top (the four affix memos, the check boxes and the filter in Basic, the two templates in
// Advanced); the listing is shown on the right in DirList.
//
// Every change ends in AnythingChange: it empties DirList, stops if Active is off, lets waiting
// events run (a rebuild they start runs inside this one, to its end), then reads the twelve
// values from their holders and the entries of the file list's latest reading, builds the text
// with the listing engine and shows it. Commands (the QActions of ActionList1) are shared by the
// menu, the tool bar, the filter check box and the keyboard; their shortcuts are offered the key
// before the focused field sees it.

#include <QMainWindow>

#include "listing/ListingSettings.h"

#include <functional>

class QAction;
class QCheckBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolBar;

namespace lexfold::ui {

class DirectoryListBox;
class DriveComboBox;
class FileListBox;
class HintTracker;
class LinkLabel;
class ListingView;
class SettingEdit;
class SettingMemo;
class TMenuBar;

class TLexfold : public QMainWindow {
    Q_OBJECT

  public:
    explicit TLexfold(QWidget *parent = nullptr);

    void setAboutWindow(QWidget *about) { about_ = about; }

    // The twelve listing values, read from their holders now.
    listing::ListingSettings currentSettings();

    void AnythingChange();
    void FilterChange(QObject *sender);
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
    // Load Settings once the file is chosen; throws what the file and stream layer raise.
    void loadSettingsFile(const QString &path);
    void SaveSettingsExecute();
    void SaveExecute();
    void SaveFile(const QString &path);
    void Label5Click();
    void Hinty();

    QString currentSettingsFile() const { return CurrentSettingsFile; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void FormCreate();
    void createActions();
    void createMenus();
    void createBands();
    QWidget *createBasic();
    QWidget *createAdvanced();
    QWidget *createBrowser();
    void setTabOrderChain();
    void applyFilterMask();
    void applyActiveImage();
    void showPanels();
    // Runs `command`, showing in the error box whatever it raises.
    void guarded(const std::function<void()> &command);

    // ImageList1, by index
    QList<QIcon> ImageList1;

    QObject *ActionList1 = nullptr;
    QAction *LoadSettings = nullptr;
    QAction *SaveSettings = nullptr;
    QAction *SaveAs = nullptr;
    QAction *ExitProg = nullptr;
    QAction *ProgActive = nullptr;
    QAction *AboutView = nullptr;
    QAction *CopyAll = nullptr;
    QAction *CopySel = nullptr;
    QAction *ShAdvanced = nullptr;
    QAction *ToolBarVisible = nullptr;
    QAction *UseFilter = nullptr;

    QMenu *MainMenu1 = nullptr;
    QMenu *MenTools = nullptr;
    TMenuBar *MenuBar2 = nullptr;
    QToolBar *ToolBar2 = nullptr;
    QToolBar *LinkBand = nullptr;
    LinkLabel *Label6 = nullptr;

    QWidget *Panel4 = nullptr;
    QWidget *Basic = nullptr;
    QWidget *Advanced = nullptr;
    SettingMemo *Edit1 = nullptr;
    SettingMemo *Edit2 = nullptr;
    SettingMemo *Edit3 = nullptr;
    SettingMemo *Edit4 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QGroupBox *gb1 = nullptr;
    QCheckBox *FCB = nullptr;
    SettingEdit *FilTxt = nullptr;
    SettingMemo *XMLDirEdit = nullptr;
    SettingMemo *XMLFileEdit = nullptr;

    QSplitter *Splitter1 = nullptr;
    QSplitter *Splitter2 = nullptr;
    QSplitter *Splitter3 = nullptr;
    DriveComboBox *DriveComboBox1 = nullptr;
    DirectoryListBox *DirectoryListBox2 = nullptr;
    FileListBox *FileListBox1 = nullptr;
    ListingView *DirList = nullptr;
    QStatusBar *StatBar = nullptr;

    QFileDialog *OpenDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;

    HintTracker *hints_ = nullptr;
    QWidget *about_ = nullptr;
    QString CurrentSettingsFile;
};

} // namespace lexfold::ui
