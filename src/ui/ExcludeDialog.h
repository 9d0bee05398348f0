// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

namespace lexfold::ui {

class SettingEdit;

// The small window of the Exclude value, opened from the Tools menu: ExclTxt holds the patterns
// of the names left out at every level of a tree. It is not modal, so the listing follows each
// keystroke as it does in the filter, and it lives with the main window: closing it only hides it.
class ExcludeDialog : public QDialog {
    Q_OBJECT

  public:
    explicit ExcludeDialog(QWidget *parent);

    SettingEdit *exclude() const { return ExclTxt; }

  private:
    SettingEdit *ExclTxt;
};

} // namespace lexfold::ui
