// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>

#include "ui/WidgetText.h"

namespace lexfold::ui {

// A multi-line holder of one listing text. valueChanged() fires only when the value really
// changes, whether the user typed or the program set it.
class SettingMemo : public QPlainTextEdit, public TextHolder {
    Q_OBJECT

  public:
    enum class Tab { IsText, MovesFocus };
    explicit SettingMemo(Tab tab, QWidget *parent = nullptr);

    std::string value() override;
    void setValue(const std::string &bytes) override;

  signals:
    void valueChanged();

  protected:
    // Where Tab is text, Ctrl+Tab and Ctrl+Shift+Tab move the focus on and back instead, so the
    // keyboard alone can leave the field either way.
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void onTextChanged();

    HeldBytes held_;
    Tab tab_;
};

} // namespace lexfold::ui
