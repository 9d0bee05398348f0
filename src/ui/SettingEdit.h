// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

#include "ui/WidgetText.h"

namespace lexfold::ui {

// A one-line holder of one listing text; valueChanged() fires only on a real change.
class SettingEdit : public QLineEdit, public TextHolder {
    Q_OBJECT

  public:
    explicit SettingEdit(QWidget *parent = nullptr);

    std::string value() override;
    void setValue(const std::string &bytes) override;

  signals:
    void valueChanged();

  private:
    void onTextChanged();

    HeldBytes held_;
};

} // namespace lexfold::ui
