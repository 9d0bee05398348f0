// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/BasicPanel.h"

#include "ui/AccessibleNames.h"
#include "ui/SettingEdit.h"
#include "ui/SettingMemo.h"
#include "ui/TreeGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace lexfold::ui {

namespace {

// Tab::IsText lets a tab be typed into a prefix or postfix. Each memo is a fixed 83 by 33 with no
// scroll bars, so a longer text scrolls inside it.
SettingMemo *affixMemo(const char *name, QWidget *parent)
{
    auto *m = new SettingMemo(SettingMemo::Tab::IsText, parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setFixedSize(83, 33);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return m;
}

// The hint sits on the label because the affix memos have none of their own; nameByLabel then uses
// the label's hint as the field's description.
QLabel *hintedLabel(const char *caption, const char *name, const char *hint, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStatusTip(QString::fromUtf8(hint));
    return label;
}

} // namespace

// FCB and FilTxt take gb1 as their parent, so gb1 has to be declared before them in the class.
// Members are built in declaration order, not in the order written here.
BasicPanel::BasicPanel(const QString &notice, const QString &useFilterHint, QWidget *parent)
    : QWidget(parent), Edit1(affixMemo("Edit1", this)), Edit2(affixMemo("Edit2", this)),
      Edit3(affixMemo("Edit3", this)), Edit4(affixMemo("Edit4", this)),
      CheckBox1(new QCheckBox(QStringLiteral("Hide extention"), this)),
      CheckBox2(new QCheckBox(QStringLiteral("Don't list dirs"), this)),
      gb1(new QGroupBox(QStringLiteral(" Filter "), this)),
      FCB(new QCheckBox(QStringLiteral("Use Filter"), gb1)), FilTxt(new SettingEdit(gb1)),
      gb2(new TreeGroup(this))
{
    setObjectName(QStringLiteral("Basic"));
    // The notice is the panel's status tip, shown when the pointer is over empty parts of the
    // panel.
    setStatusTip(notice);
    // With a fixed vertical policy the panel keeps its height when the window grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setStatusTip(QStringLiteral("Dont show directory's in the list"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setStatusTip(QStringLiteral(
        "Hide the text behind the last dot ( \"readme.txt\"  will become \"readme\" and \".txt\" "
        "will be left out )"));

    gb1->setObjectName(QStringLiteral("gb1"));
    gb1->setStatusTip(QStringLiteral("Filters are also applied in the Advanced mode."));
    gb1->setFixedWidth(137);
    FCB->setObjectName(QStringLiteral("FCB"));
    FCB->setStatusTip(useFilterHint);
    FilTxt->setObjectName(QStringLiteral("FilTxt"));
    FilTxt->setStatusTip(QStringLiteral(
        "To filter the files, enter the spcific charters and wildcards seperated with "
        "semicolons (;)"));
    // The group's caption is the filter text's label; a group box cannot be a buddy.
    nameControl(FilTxt, withoutMnemonics(gb1->title()).trimmed());
    auto *gbLayout = new QVBoxLayout(gb1);
    gbLayout->setContentsMargins(8, 4, 8, 6);
    gbLayout->addWidget(FCB);
    gbLayout->addWidget(FilTxt);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 6, 8, 4);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(6);
    const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
    // Each row names the field from its label, puts the label in `column` and the field in the
    // next column, both aligned top-left.
    const auto row = [&](int r, int column, QLabel *label, SettingMemo *field) {
        nameByLabel(field, label);
        grid->addWidget(label, r, column, top);
        grid->addWidget(field, r, column + 1, top);
    };
    row(0, 0,
        hintedLabel("Dir Prefix", "Label1", "This text will be inserted before the directory name",
                    this),
        Edit1);
    row(0, 2,
        hintedLabel("Dir Postfix", "Label3", "This text will be inserted after the directory name",
                    this),
        Edit2);
    // The checkbox sits in column 4, after the two affix pairs in columns 0 to 3.
    grid->addWidget(CheckBox2, 0, 4, top);
    row(1, 0,
        hintedLabel("File Prefix", "Label2", "This text will be inserted before the filename",
                    this),
        Edit3);
    row(1, 2,
        hintedLabel("File Postfix", "Label4", "This text will be inserted after the filename",
                    this),
        Edit4);
    grid->addWidget(CheckBox1, 1, 4, top);
    // Column 5 takes all spare width, which pushes the Filter group in column 6 to the right edge.
    grid->setColumnStretch(5, 1);
    // The Filter group spans both rows and is centred vertically between them.
    grid->addWidget(gb1, 0, 6, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    // Beside the Filter group, in the room the stretch leaves at the start-up width.
    grid->addWidget(gb2, 0, 5, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace lexfold::ui
