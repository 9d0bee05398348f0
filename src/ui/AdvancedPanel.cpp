// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AdvancedPanel.h"

#include "listing/EntryTemplate.h"
#include "ui/AccessibleNames.h"
#include "ui/Bytes.h"
#include "ui/PaneSplitter.h"
#include "ui/SettingMemo.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace lexfold::ui {

namespace {

// A raised panel holding a caption above one template editor.
SettingMemo *templatePanel(QSplitter *splitter, const char *name, const char *labelName,
                           const char *caption, const char *editName, const char *hint)
{
    // The panel is created as a child of the splitter. Its minimum width of 30 keeps it from being
    // dragged to nothing.
    auto *panel = new QFrame(splitter);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setMinimumWidth(30);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    auto *label = new QLabel(QString::fromUtf8(caption), panel);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setWordWrap(true); // a narrow panel wraps its caption rather than cut it
    layout->addWidget(label);
    // MovesFocus makes Tab go on to the next control instead of typing a tab into the template.
    auto *edit = new SettingMemo(SettingMemo::Tab::MovesFocus, panel);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setStatusTip(QString::fromUtf8(hint));
    // The caption becomes the editor's accessible name, and the label becomes its buddy.
    nameByLabel(edit, label);
    // A stretch of 1 gives the editor all the height that the caption leaves.
    layout->addWidget(edit, 1);
    // Panels are added in call order, so the first call becomes splitter index 0.
    splitter->addWidget(panel);
    return edit;
}

} // namespace

AdvancedPanel::AdvancedPanel(QWidget *parent)
    : QWidget(parent), Splitter3(new PaneSplitter(Qt::Horizontal, 1, 30, this))
{
    setObjectName(QStringLiteral("Advanced"));
    Splitter3->setObjectName(QStringLiteral("Splitter3"));
    // The file template is built first, so it is index 0 for the stretch and collapse settings
    // below.
    XMLFileEdit = templatePanel(
        Splitter3, "Panel5", "Label7", "Files: <#> without extension, or <#.#> with extension)",
        "XMLFileEdit",
        "FileFormat: Type the format you wish to have, use <#> where the Filename should be "
        "inserted, use <#.#> to include the ext.");
    XMLDirEdit = templatePanel(
        Splitter3, "Panel2", "Label5", "Directorys: <#>", "XMLDirEdit",
        "DirFormat: Type the format you wish to have, use <#> where the Directoryname should be "
        "inserted.");
    // A custom menu policy is used so that the menu can be built here with the marker submenu
    // added.
    for (SettingMemo *edit : {XMLFileEdit, XMLDirEdit}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit](const QPoint &at) { showContextMenu(edit, at); });
    }
    // Index 0, the file template, cannot be collapsed and takes all width changes. The directory
    // template keeps its width, starting at 336 and 300 pixels.
    Splitter3->setCollapsible(0, false);
    Splitter3->setStretchFactor(0, 1);
    Splitter3->setStretchFactor(1, 0);
    Splitter3->setSizes({336, 300});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter3);
}

void AdvancedPanel::showContextMenu(SettingMemo *edit, const QPoint &at)
{
    // The standard menu is created fresh on each request. WA_DeleteOnClose frees it once it
    // closes, since popup() returns at once.
    QMenu *menu = edit->createStandardContextMenu(at);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    // M is taken by no entry of the standard menu.
    QMenu *markers = menu->addMenu(QStringLiteral("Insert &Marker"));
    markers->setObjectName(QStringLiteral("InsertMarker"));
    // An entry shows its marker only, so the submenu stays narrow; the meaning is its hint.
    const auto add = [edit, markers](std::string_view marker, std::string_view meaning) {
        QAction *a = markers->addAction(fromBytes(marker));
        a->setStatusTip(fromBytes(meaning));
        a->setToolTip(fromBytes(meaning));
        const QString text = fromBytes(marker);
        // Because the editor is the connection's context, the connection goes away if the editor
        // is destroyed.
        connect(a, &QAction::triggered, edit, [edit, text] { edit->insertPlainText(text); });
    };
    add(listing::kNameMarker, "the name; a file's without its extension");
    add(listing::kFullNameMarker, "the name with its extension");
    // The value markers follow the two name markers, in the order of their table.
    for (const listing::ValueMarker &m : listing::kValueMarkers) {
        add(m.marker, m.meaning);
    }
    // Both menus are announced before popup(), so their hints can be routed to the status bar
    // before the user hovers an entry.
    emit menuOpening(menu);
    emit menuOpening(markers);
    // `at` arrives in the viewport's coordinates, so it is mapped from the viewport to place the
    // menu at the mouse.
    menu->popup(edit->viewport()->mapToGlobal(at));
}

} // namespace lexfold::ui
