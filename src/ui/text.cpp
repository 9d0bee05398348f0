#include "ui/text.h"

#include "listing/Listing.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"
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

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

// The images live in this library's resources, which a static library must register itself.
static void initImages()
{
    Q_INIT_RESOURCE(images);
}

namespace lexfold::ui {

namespace {

const QString kNotice = QString::fromUtf8(maker::kNotice);

// Hands each field of a settings file to a holder the moment it is read.
class HolderSink final : public settings::SettingsSink {
  public:
    using TextTo = std::function<void(settings::Field, const std::string &)>;
    using FlagTo = std::function<void(settings::Field, bool)>;
    HolderSink(TextTo text, FlagTo flag) : text_(std::move(text)), flag_(std::move(flag)) {}
    void text(settings::Field f, const std::string &v) override { text_(f, v); }
    void flag(settings::Field f, bool v) override { flag_(f, v); }

  private:
    TextTo text_;
    FlagTo flag_;
};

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

QString fromBytes(const std::string &bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string toBytes(const QString &text)
{
    return text.toStdString();
}

QLabel *hintedLabel(const QString &text, const char *name, const char *hint, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (hint != nullptr) {
        label->setStatusTip(QString::fromUtf8(hint));
    }
    return label;
}

QFrame *raisedPanel(const char *name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

} // namespace

TLexfold::TLexfold(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Lexfold"));
    setWindowTitle(QStringLiteral("Lexfold - Brenvik Software"));
    setMinimumSize(400, 200);
    resize(641, 481);

    initImages();
    for (const char *file : {"0-load", "1-save", "2-exit", "3-active-on", "4-about",
                             "5-copy-selection", "6-copy-all", "7-active-off", "8-advanced"}) {
        ImageList1.append(QIcon(QStringLiteral(":/images/%1.png").arg(QLatin1String(file))));
    }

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
    auto *panel4Layout = new QVBoxLayout(Panel4);
    panel4Layout->setContentsMargins(0, 0, 0, 0);
    panel4Layout->setSpacing(0);
    Basic = createBasic();
    Advanced = createAdvanced();
    panel4Layout->addWidget(Basic);
    panel4Layout->addWidget(Advanced, 1);
    Advanced->hide();

    QWidget *panel1 = createBrowser();
    Splitter2->addWidget(Panel4);
    Splitter2->addWidget(panel1);
    Splitter2->setCollapsible(1, false);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    panel1->setMinimumHeight(1);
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
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(QStringLiteral("ini"));
        dialog->setNameFilter(QStringLiteral("Lexfold Settings (*.ini)"));
    }

    setTabOrderChain();
    qApp->installEventFilter(this);
    FormCreate();
    DirList->setFocus();
}

void TLexfold::FormCreate()
{
    hints_ = new HintTracker(this);
    connect(hints_, &HintTracker::hintChanged, this, &TLexfold::Hinty);
    for (QAction *item : MainMenu1->actions()) {
        hints_->trackMenu(item->menu());
    }
    Edit1->setValue("[");
    Edit2->setValue("]");
    Edit4->setValue("\r\n");
}

void TLexfold::createActions()
{
    struct Command {
        QAction **action;
        const char *name;
        const char *caption;
        const char *hint;
        int image;
        QKeySequence key;
        bool checkable;
        bool checked;
    };
    const Command commands[] = {
        {&LoadSettings, "LoadSettings", "Load Settings", "Load previously saved settings from disk",
         0, QKeySequence(Qt::CTRL | Qt::Key_O), false, false},
        {&SaveSettings, "SaveSettings", "SaveSettings", "Save current settings to disk", 1,
         QKeySequence(Qt::CTRL | Qt::Key_S), false, false},
        {&SaveAs, "SaveAs", "Save As...", "Save current settings to disk with another filename", 1,
         QKeySequence(Qt::Key_F12), false, false},
        {&ExitProg, "ExitProg", "Exit", "Close this program", 2, QKeySequence(Qt::ALT | Qt::Key_F4),
         false, false},
        {&ProgActive, "ProgActive", "Active",
         "Switching directory-generation off might speed up browsing large directorys.", 3,
         QKeySequence(Qt::Key_F9), true, true},
        {&AboutView, "AboutView", "About", "Information about this program", 4, QKeySequence(),
         false, false},
        {&CopyAll, "CopyAll", "Copy All", "Copy all the text to the clipboard", 6,
         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C), false, false},
        {&CopySel, "CopySel", "Copy Selection", "Copy the selected text to the clipboard", 5,
         QKeySequence(Qt::CTRL | Qt::Key_C), false, false},
        {&ShAdvanced, "ShAdvanced", "Advanced", "Show or hide the advanced panel", 8,
         QKeySequence(Qt::Key_F10), true, false},
        {&ToolBarVisible, "ToolBarVisible", "Tool Bar", nullptr, -1, QKeySequence(), true, true},
        {&UseFilter, "UseFilter", "Use Filter", "Switch the filter option on or off", -1,
         QKeySequence(Qt::CTRL | Qt::Key_F), true, false},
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
        if (c.image >= 0) {
            a->setIcon(ImageList1[c.image]);
        }
        a->setCheckable(c.checkable);
        a->setChecked(c.checked);
        *c.action = a;
        addAction(a);
    }
    CopySel->setEnabled(false);

    connect(LoadSettings, &QAction::triggered, this, &TLexfold::LoadSettingsExecute);
    connect(SaveSettings, &QAction::triggered, this, &TLexfold::SaveSettingsExecute);
    connect(SaveAs, &QAction::triggered, this, &TLexfold::SaveExecute);
    connect(ExitProg, &QAction::triggered, this, &TLexfold::ExitProgExecute);
    connect(ProgActive, &QAction::triggered, this, &TLexfold::ProgActiveExecute);
    connect(AboutView, &QAction::triggered, this, &TLexfold::AboutViewExecute);
    connect(CopyAll, &QAction::triggered, this, &TLexfold::CopyAllExecute);
    connect(CopySel, &QAction::triggered, this, &TLexfold::CopySelExecute);
    connect(ShAdvanced, &QAction::triggered, this, &TLexfold::ShAdvancedExecute);
    connect(ToolBarVisible, &QAction::triggered, this, &TLexfold::ToolBarVisibleExecute);
    connect(UseFilter, &QAction::triggered, this, [this] { FilterChange(UseFilter); });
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

QWidget *TLexfold::createBasic()
{
    auto *basic = new QWidget(Panel4);
    basic->setObjectName(QStringLiteral("Basic"));
    basic->setStatusTip(kNotice);
    basic->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto memo = [basic](const char *name) {
        auto *m = new SettingMemo(SettingMemo::Tab::IsText, basic);
        m->setObjectName(QString::fromLatin1(name));
        m->setFixedSize(83, 33);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return m;
    };
    Edit1 = memo("Edit1");
    Edit2 = memo("Edit2");
    Edit3 = memo("Edit3");
    Edit4 = memo("Edit4");

    CheckBox2 = new QCheckBox(QStringLiteral("Don't list dirs"), basic);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    CheckBox2->setStatusTip(QStringLiteral("Dont show directory's in the list"));
    CheckBox1 = new QCheckBox(QStringLiteral("Hide extention"), basic);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setStatusTip(QStringLiteral(
        "Hide the text behind the last dot ( \"readme.txt\"  will become \"readme\" and \".txt\" "
        "will be left out )"));

    gb1 = new QGroupBox(QStringLiteral(" Filter "), basic);
    gb1->setObjectName(QStringLiteral("gb1"));
    gb1->setStatusTip(QStringLiteral("Filters are also applied in the Advanced mode."));
    gb1->setFixedWidth(137);
    FCB = new QCheckBox(QStringLiteral("Use Filter"), gb1);
    FCB->setObjectName(QStringLiteral("FCB"));
    FCB->setStatusTip(UseFilter->statusTip());
    FilTxt = new SettingEdit(gb1);
    FilTxt->setObjectName(QStringLiteral("FilTxt"));
    FilTxt->setValue(listing::kAllFilesMask);
    FilTxt->setEnabled(false);
    FilTxt->setStatusTip(QStringLiteral(
        "To filter the files, enter the spcific charters and wildcards seperated with "
        "semicolons (;)"));
    auto *gbLayout = new QVBoxLayout(gb1);
    gbLayout->setContentsMargins(8, 4, 8, 6);
    gbLayout->addWidget(FCB);
    gbLayout->addWidget(FilTxt);

    auto *grid = new QGridLayout(basic);
    grid->setContentsMargins(4, 6, 8, 4);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(6);
    const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
    grid->addWidget(hintedLabel(QStringLiteral("Dir Prefix"), "Label1",
                                "This text will be inserted before the directory name", basic),
                    0, 0, top);
    grid->addWidget(Edit1, 0, 1, top);
    grid->addWidget(hintedLabel(QStringLiteral("Dir Postfix"), "Label3",
                                "This text will be inserted after the directory name", basic),
                    0, 2, top);
    grid->addWidget(Edit2, 0, 3, top);
    grid->addWidget(CheckBox2, 0, 4, top);
    grid->addWidget(hintedLabel(QStringLiteral("File Prefix"), "Label2",
                                "This text will be inserted before the filename", basic),
                    1, 0, top);
    grid->addWidget(Edit3, 1, 1, top);
    grid->addWidget(hintedLabel(QStringLiteral("File Postfix"), "Label4",
                                "This text will be inserted after the filename", basic),
                    1, 2, top);
    grid->addWidget(Edit4, 1, 3, top);
    grid->addWidget(CheckBox1, 1, 4, top);
    grid->setColumnStretch(5, 1);
    grid->addWidget(gb1, 0, 6, 2, 1, Qt::AlignRight | Qt::AlignVCenter);

    connect(Edit1, &SettingMemo::valueChanged, this, &TLexfold::AnythingChange);
    connect(Edit2, &SettingMemo::valueChanged, this, &TLexfold::AnythingChange);
    connect(Edit3, &SettingMemo::valueChanged, this, &TLexfold::AnythingChange);
    connect(Edit4, &SettingMemo::valueChanged, this, &TLexfold::AnythingChange);
    connect(CheckBox1, &QCheckBox::toggled, this, &TLexfold::AnythingChange);
    connect(CheckBox2, &QCheckBox::toggled, this, &TLexfold::AnythingChange);
    connect(FilTxt, &SettingEdit::valueChanged, this, [this] { FilterChange(FilTxt); });
    // FCB shows the command's state and runs the command when clicked.
    connect(UseFilter, &QAction::toggled, FCB, &QCheckBox::setChecked);
    connect(FCB, &QCheckBox::clicked, UseFilter, &QAction::trigger);
    return basic;
}

QWidget *TLexfold::createAdvanced()
{
    auto *advanced = new QWidget(Panel4);
    advanced->setObjectName(QStringLiteral("Advanced"));
    auto *layout = new QVBoxLayout(advanced);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter3 = new PaneSplitter(Qt::Horizontal, 1, 30, advanced);
    Splitter3->setObjectName(QStringLiteral("Splitter3"));

    auto panel = [this](const char *name, const char *labelName, const char *caption,
                        const char *editName, const char *hint) {
        QFrame *p = raisedPanel(name, Splitter3);
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(1, 1, 1, 1);
        l->setSpacing(1);
        QLabel *label = hintedLabel(QString::fromUtf8(caption), labelName, nullptr, p);
        label->setWordWrap(true); // a narrow panel wraps its caption rather than cut it
        l->addWidget(label);
        auto *edit = new SettingMemo(SettingMemo::Tab::MovesFocus, p);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setStatusTip(QString::fromUtf8(hint));
        l->addWidget(edit, 1);
        p->setMinimumWidth(30);
        return std::make_pair(p, edit);
    };
    auto [panel5, fileEdit] = panel(
        "Panel5", "Label7", "Files: <#> without extension, or <#.#> with extension)", "XMLFileEdit",
        "FileFormat: Type the format you wish to have, use <#> where the Filename should be "
        "inserted, use <#.#> to include the ext.");
    auto [panel2, dirEdit] =
        panel("Panel2", "Label5", "Directorys: <#>", "XMLDirEdit",
              "DirFormat: Type the format you wish to have, use <#> where the Directoryname "
              "should be inserted.");
    XMLFileEdit = fileEdit;
    XMLDirEdit = dirEdit;
    XMLDirEdit->setValue(std::string(listing::kStartupDirTemplateLine) + "\r\n");
    XMLFileEdit->setValue(std::string(listing::kStartupFileTemplateLine) + "\r\n");
    Splitter3->addWidget(panel5);
    Splitter3->addWidget(panel2);
    Splitter3->setCollapsible(0, false);
    Splitter3->setStretchFactor(0, 1);
    Splitter3->setStretchFactor(1, 0);
    Splitter3->setSizes({336, 300});
    layout->addWidget(Splitter3);

    connect(XMLDirEdit, &SettingMemo::valueChanged, this, &TLexfold::AnythingChange);
    connect(XMLFileEdit, &SettingMemo::valueChanged, this, &TLexfold::AnythingChange);
    return advanced;
}

QWidget *TLexfold::createBrowser()
{
    auto *panel1 = new QWidget(Splitter2);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto *layout = new QVBoxLayout(panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new PaneSplitter(Qt::Horizontal, 0, 30, panel1);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));

    auto *panel3 = new QWidget(Splitter1);
    panel3->setObjectName(QStringLiteral("Panel3"));
    panel3->setMinimumWidth(30);
    auto *left = new QVBoxLayout(panel3);
    left->setContentsMargins(1, 2, 0, 0);
    left->setSpacing(3);
    DriveComboBox1 = new DriveComboBox(panel3);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setStatusTip(QStringLiteral("Select drive"));
    DriveComboBox1->setMinimumWidth(20);
    DriveComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DirectoryListBox2 = new DirectoryListBox(panel3);
    DirectoryListBox2->setObjectName(QStringLiteral("DirectoryListBox2"));
    DirectoryListBox2->setStatusTip(QStringLiteral("Select a directory"));
    DirectoryListBox2->setMinimumWidth(20);
    left->addWidget(DriveComboBox1);
    left->addWidget(DirectoryListBox2, 1);

    DirList = new ListingView(Splitter1);
    DirList->setObjectName(QStringLiteral("DirList"));
    DirList->setStatusTip(QStringLiteral("Directory listing"));
    DirList->setMinimumWidth(30);

    Splitter1->addWidget(panel3);
    Splitter1->addWidget(DirList);
    Splitter1->setCollapsible(1, false);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({113, 523});
    layout->addWidget(Splitter1);

    // The tree shows where the file list already is; the file list reads when first asked.
    const std::string start = std::filesystem::current_path().string();
    try {
        DirectoryListBox2->setDirectory(start, DriveComboBox1->rootOf(start));
    } catch (const std::exception &) {
        DirectoryListBox2->setDirectory("/", "/");
    }
    DirectoryListBox2->setFileList(FileListBox1);
    DriveComboBox1->setDirectoryList(DirectoryListBox2);
    connect(DirectoryListBox2, &DirectoryListBox::clicked, this, &TLexfold::AnythingChange);
    connect(FileListBox1, &FileListBox::changed, this, &TLexfold::AnythingChange);
    connect(DirectoryListBox2, &DirectoryListBox::failed, this,
            [this](const QString &message) { showErrorBox(this, message); });
    connect(DriveComboBox1, &DriveComboBox::failed, this,
            [this](const QString &message) { showErrorBox(this, message); });
    connect(DirList, &ListingView::selectionPresenceChanged, this, &TLexfold::CopySelUpdate);
    return panel1;
}

void TLexfold::setTabOrderChain()
{
    const QList<QWidget *> chain = {DirList,        DirectoryListBox2,
                                    DriveComboBox1, MenuBar2,
                                    CheckBox1,      CheckBox2,
                                    Edit4,          Edit3,
                                    Edit1,          Edit2,
                                    FilTxt,         FCB,
                                    XMLDirEdit,     XMLFileEdit};
    for (qsizetype i = 1; i < chain.size(); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}

listing::ListingSettings TLexfold::currentSettings()
{
    listing::ListingSettings s;
    s.dirPrefix = Edit1->value();
    s.dirPostfix = Edit2->value();
    s.filePrefix = Edit3->value();
    s.filePostfix = Edit4->value();
    s.filterText = FilTxt->value();
    s.dirTemplate = XMLDirEdit->value();
    s.fileTemplate = XMLFileEdit->value();
    s.hideExtension = CheckBox1->isChecked();
    s.dontListDirs = CheckBox2->isChecked();
    s.useFilter = UseFilter->isChecked();
    s.active = ProgActive->isChecked();
    s.advanced = ShAdvanced->isChecked();
    return s;
}

void TLexfold::AnythingChange()
{
    DirList->setListing({});
    if (!ProgActive->isChecked()) {
        return;
    }
    // Waiting events run now; a rebuild that one of them starts runs to its end inside this one,
    // and this one then goes on with the values as they are after it.
    QCoreApplication::processEvents();
    const platform::EntryList *entries = nullptr;
    try {
        entries = &FileListBox1->entries();
    } catch (const std::exception &e) {
        showErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    DirList->setListing(listing::buildListing(*entries, currentSettings()));
}

void TLexfold::guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &e) {
        showErrorBox(this, QString::fromUtf8(e.what()));
    }
}

void TLexfold::applyFilterMask()
{
    const bool on = FCB->isChecked();
    FilTxt->setEnabled(on);
    FileListBox1->setMask(on ? FilTxt->value() : std::string(listing::kAllFilesMask));
}

void TLexfold::FilterChange(QObject *sender)
{
    // A triggered Use Filter command has already inverted its own state (and FCB followed it);
    // an edit of the filter text leaves the switch alone.
    Q_UNUSED(sender);
    guarded([this] {
        applyFilterMask();
        AnythingChange();
    });
}

void TLexfold::applyActiveImage()
{
    ProgActive->setIcon(ImageList1[ProgActive->isChecked() ? 3 : 7]);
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
    QGuiApplication::clipboard()->setText(fromBytes(DirList->listing()));
}

void TLexfold::CopySelExecute()
{
    QGuiApplication::clipboard()->setText(fromBytes(DirList->selectedListing()));
}

void TLexfold::CopySelUpdate()
{
    CopySel->setEnabled(DirList->selectionLength() > 0);
}

void TLexfold::ExitProgExecute()
{
    close();
}

void TLexfold::AboutViewExecute()
{
    if (about_ != nullptr && !about_->isVisible()) {
        about_->show();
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
    const QString path = OpenDialog1->selectedFiles().constFirst();
    guarded([this, &path] { loadSettingsFile(path); });
}

void TLexfold::loadSettingsFile(const QString &path)
{
    settings::MemoryStream stream = settings::readSettingsFile(toBytes(path));
    HolderSink sink(
        [this](settings::Field f, const std::string &v) {
            switch (f) {
            case settings::Field::DirPrefix:
                Edit1->setValue(v);
                break;
            case settings::Field::DirPostfix:
                Edit2->setValue(v);
                break;
            case settings::Field::FilePrefix:
                Edit3->setValue(v);
                break;
            case settings::Field::FilePostfix:
                Edit4->setValue(v);
                break;
            case settings::Field::FilterText:
                FilTxt->setValue(v);
                break;
            case settings::Field::DirTemplate:
                XMLDirEdit->setValue(v);
                break;
            case settings::Field::FileTemplate:
                XMLFileEdit->setValue(v);
                break;
            default:
                break;
            }
        },
        [this](settings::Field f, bool v) {
            switch (f) {
            case settings::Field::HideExtension:
                CheckBox1->setChecked(v);
                break;
            case settings::Field::DontListDirs:
                CheckBox2->setChecked(v);
                break;
            case settings::Field::UseFilter:
                UseFilter->setChecked(v);
                break;
            case settings::Field::Active:
                ProgActive->setChecked(v);
                break;
            case settings::Field::Advanced:
                ShAdvanced->setChecked(v);
                break;
            default:
                break;
            }
        });
    settings::readRecord(stream, sink);
    CurrentSettingsFile = path;
    SaveDialog1->selectFile(path);
    showPanels();
    // The loaded switches take effect as their own commands would make them.
    applyActiveImage();
    guarded([this] { applyFilterMask(); });
    AnythingChange();
}

void TLexfold::SaveSettingsExecute()
{
    if (!CurrentSettingsFile.isEmpty()) {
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
    const QString path = SaveDialog1->selectedFiles().constFirst();
    guarded([this, &path] {
        SaveFile(path);
        CurrentSettingsFile = path;
    });
}

void TLexfold::SaveFile(const QString &path)
{
    const settings::MemoryStream record = settings::writeRecord(currentSettings());
    settings::writeSettingsFile(toBytes(path), record.bytes());
}

bool TLexfold::eventFilter(QObject *watched, QEvent *event)
{
    // The commands' shortcuts come before the focused field: a field that would take the key
    // (Ctrl+C in a text field) is not asked while an enabled command is bound to it.
    if (event->type() == QEvent::ShortcutOverride && isEnabled() &&
        QApplication::activeModalWidget() == nullptr) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction *a : actions()) {
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace lexfold::ui
