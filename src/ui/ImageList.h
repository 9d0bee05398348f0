// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QList>

namespace lexfold::ui {

// The pictures of ImageList1, in their order; the commands and the Active switch pick them by
// these names.
enum class Image : qsizetype {
    Load,
    Save,
    Exit,
    ActiveOn,
    About,
    CopySelection,
    CopyAll,
    ActiveOff,
    Advanced,
};

class ImageList {
  public:
    ImageList();
    QIcon operator[](Image image) const { return icons_[static_cast<qsizetype>(image)]; }

  private:
    QList<QIcon> icons_;
};

// The program's own icon, in every size it is drawn in.
QIcon applicationIcon();

} // namespace lexfold::ui
