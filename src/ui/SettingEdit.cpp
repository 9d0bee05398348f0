// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SettingEdit.h"

namespace lexfold::ui {

SettingEdit::SettingEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &SettingEdit::onTextChanged);
}

std::string SettingEdit::value()
{
    // The shown text is turned back into bytes through held_.
    return held_.bytesFor(text());
}

void SettingEdit::setValue(const std::string &bytes)
{
    const QString shown = held_.shownFor(bytes);
    if (shown != text()) {
        setText(shown);
    }
    // Called even when the text shown stays the same, since setText then emits no textChanged;
    // held_ decides whether valueChanged fires.
    onTextChanged();
}

void SettingEdit::onTextChanged()
{
    if (held_.changed(text())) {
        emit valueChanged();
    }
}

} // namespace lexfold::ui
