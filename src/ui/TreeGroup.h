// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGroupBox>

class QSpinBox;

namespace lexfold::ui {

// The Depth group beside the Filter group: how many levels of the tree are listed (TreeDepth,
// "All" for the whole tree). It takes no more than the room the start-up width leaves between
// the check boxes and the Filter group; the other values of a tree walk are commands of the
// Tools menu.
class TreeGroup : public QGroupBox {
    Q_OBJECT

  public:
    explicit TreeGroup(QWidget *parent = nullptr);

    QSpinBox *depth() const { return TreeDepth; }

  private:
    QSpinBox *TreeDepth;
};

} // namespace lexfold::ui
