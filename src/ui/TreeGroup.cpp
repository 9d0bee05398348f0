// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TreeGroup.h"

#include <QSpinBox>
#include <QVBoxLayout>

namespace lexfold::ui {

namespace {

// Deeper than the trees people list, and as wide as the spin box can show.
constexpr int kDeepest = 99;
constexpr int kFieldWidth = 48;
constexpr int kGroupWidth = 56;

} // namespace

TreeGroup::TreeGroup(QWidget *parent)
    : QGroupBox(QStringLiteral(" Depth "), parent), TreeDepth(new QSpinBox(this))
{
    setObjectName(QStringLiteral("gb2"));
    setStatusTip(QStringLiteral("The depth is also applied in the Advanced mode."));
    // Its caption may be wider than the field; the group still keeps to the room it has.
    setFixedWidth(kGroupWidth);

    TreeDepth->setObjectName(QStringLiteral("TreeDepth"));
    TreeDepth->setRange(0, kDeepest);
    // 0 is the whole tree, however deep.
    TreeDepth->setSpecialValueText(QStringLiteral("All"));
    TreeDepth->setFixedWidth(kFieldWidth);
    TreeDepth->setAccessibleName(QStringLiteral("Depth"));
    TreeDepth->setStatusTip(QStringLiteral(
        "How many levels of the tree are listed: 1 for the directory alone, All for everything "
        "below it"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(TreeDepth, 0, Qt::AlignLeft | Qt::AlignTop);
}

} // namespace lexfold::ui
