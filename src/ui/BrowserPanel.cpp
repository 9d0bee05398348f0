// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/BrowserPanel.h"

#include "ui/AccessibleNames.h"
#include "ui/DirectoryListBox.h"
#include "ui/DriveComboBox.h"
#include "ui/ListingView.h"
#include "ui/PaneSplitter.h"

#include <QVBoxLayout>

namespace lexfold::ui {

// The splitter takes the drive-and-tree pane on the left and the listing on the right; every child
// widget is parented to this panel through it, so the panel owns them all.
BrowserPanel::BrowserPanel(QWidget *parent)
    : QWidget(parent), Splitter1(new PaneSplitter(Qt::Horizontal, 0, 30, this))
{
    setObjectName(QStringLiteral("Panel1"));
    Splitter1->setObjectName(QStringLiteral("Splitter1"));

    // Panel3 stacks the drive selector above the directory tree, and its minimum width of 30
    // pixels stops the splitter from squeezing it below that.
    auto *panel3 = new QWidget(Splitter1);
    panel3->setObjectName(QStringLiteral("Panel3"));
    panel3->setMinimumWidth(30);
    DriveComboBox1 = new DriveComboBox(panel3);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setStatusTip(QStringLiteral("Select drive"));
    DriveComboBox1->setMinimumWidth(20);
    nameControl(DriveComboBox1, QStringLiteral("Drive"));
    // With this policy the combo's size hint does not grow with long drive roots, so a narrow left
    // pane is not widened by the selector.
    DriveComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DirectoryListBox2 = new DirectoryListBox(panel3);
    DirectoryListBox2->setObjectName(QStringLiteral("DirectoryListBox2"));
    DirectoryListBox2->setStatusTip(QStringLiteral("Select a directory"));
    DirectoryListBox2->setMinimumWidth(20);
    nameControl(DirectoryListBox2, QStringLiteral("Directory"));
    auto *left = new QVBoxLayout(panel3);
    left->setContentsMargins(1, 2, 0, 0);
    left->setSpacing(3);
    left->addWidget(DriveComboBox1);
    // Stretch 1 gives the tree all the height left after the combo box.
    left->addWidget(DirectoryListBox2, 1);

    DirList = new ListingView(Splitter1);
    DirList->setObjectName(QStringLiteral("DirList"));
    DirList->setStatusTip(QStringLiteral("Directory listing"));
    DirList->setMinimumWidth(30);
    // Its hint already says what it is; a description repeating it would be read twice.
    DirList->setAccessibleName(DirList->statusTip());

    Splitter1->addWidget(panel3);
    Splitter1->addWidget(DirList);
    // The listing cannot be dragged down to zero width.
    Splitter1->setCollapsible(1, false);
    // When the panel is resized, only the listing takes the extra width; the left pane keeps its
    // own.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // These are the starting widths in pixels; if the splitter is wider or narrower, the
    // difference is shared out in proportion to them.
    Splitter1->setSizes({113, 523});

    auto *layout = new QVBoxLayout(this);
    // No margins, so the splitter fills the panel to its edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);
}

} // namespace lexfold::ui
