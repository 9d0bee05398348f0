// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSplitter>

namespace lexfold::ui {

// A splitter beside one pane that is either larger than the minimum size or closed: a drag that
// would leave the pane at the minimum or smaller closes it when the mouse button is released.
// The other side never gets smaller than the minimum.
class PaneSplitter : public QSplitter {
    Q_OBJECT

  public:
    PaneSplitter(Qt::Orientation orientation, int pane, int minimum, QWidget *parent = nullptr);

    // Called by the handle with where its leading edge was dropped.
    void dropped(int handleStart);
    // Called by the handle when a drag is cancelled.
    void hideDragLine();

  protected:
    QSplitterHandle *createHandle() override;

  private:
    int pane_;
    int minimum_;
};

} // namespace lexfold::ui
