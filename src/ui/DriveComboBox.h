// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

#include "platform/Drives.h"

#include <map>
#include <string>

namespace lexfold::ui {

// The drive selector: the machine's volumes. Choosing one asks, with driveChosen(), for that
// drive's current directory: the one last visited on it, else its root. follow() tells it where
// the directory tree is, which it shows and remembers as that drive's current directory.
class DriveComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit DriveComboBox(QWidget *parent = nullptr);

    void follow(const std::string &root, const std::string &directory);
    std::string rootOf(const std::string &path) const;

  signals:
    void driveChosen(const std::string &root, const std::string &directory);

  private:
    void choose(int index);

    std::vector<platform::Drive> drives_;
    std::map<std::string, std::string> visited_; // drive root -> its current directory
};

} // namespace lexfold::ui
