// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DriveComboBox.h"

#include "ui/Bytes.h"

#include <QStyle>

namespace lexfold::ui {

// Drives are listed once, at construction. Item i is drives_[i], which both choose() and follow()
// rely on.
DriveComboBox::DriveComboBox(QWidget *parent) : QComboBox(parent), drives_(platform::listDrives())
{
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const platform::Drive &d : drives_) {
        addItem(icon, fromBytes(d.root));
    }
    connect(this, &QComboBox::activated, this, &DriveComboBox::choose);
}

std::string DriveComboBox::rootOf(const std::string &path) const
{
    return drives_[platform::driveOf(drives_, path)].root;
}

void DriveComboBox::choose(int index)
{
    // An index outside drives_ is ignored, so no drive is chosen.
    if (index < 0 || static_cast<std::size_t>(index) >= drives_.size()) {
        return;
    }
    const std::string root = drives_[static_cast<std::size_t>(index)].root;
    const auto it = visited_.find(root);
    // A drive never followed falls back to its own root as the directory.
    emit driveChosen(root, it != visited_.end() ? it->second : root);
}

void DriveComboBox::follow(const std::string &root, const std::string &directory)
{
    // The directory is recorded even for a root that is not in the list, though no item is
    // selected then.
    visited_[root] = directory;
    // The blocker stops setCurrentIndex from emitting index-changed signals while the box follows
    // the tree.
    const QSignalBlocker blocker(this);
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (drives_[i].root == root) {
            setCurrentIndex(static_cast<int>(i));
        }
    }
}

} // namespace lexfold::ui
