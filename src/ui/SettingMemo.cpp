// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SettingMemo.h"

namespace lexfold::ui {

SettingMemo::SettingMemo(Tab tab, QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(tab == Tab::MovesFocus);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &QPlainTextEdit::textChanged, this, &SettingMemo::onTextChanged);
}

std::string SettingMemo::value()
{
    return held_.bytesFor(toPlainText());
}

void SettingMemo::setValue(const std::string &bytes)
{
    const QString text = held_.shownFor(bytes);
    if (text != toPlainText()) {
        setPlainText(text);
    }
    onTextChanged();
}

void SettingMemo::onTextChanged()
{
    if (held_.changed(toPlainText())) {
        emit valueChanged();
    }
}

} // namespace lexfold::ui
