// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SettingMemo.h"

#include <QKeyEvent>

namespace lexfold::ui {

// With Tab::MovesFocus, Tab and Shift+Tab leave the field; with Tab::IsText they type a tab
// character, and keyPressEvent offers Ctrl+Tab to leave instead.
SettingMemo::SettingMemo(Tab tab, QWidget *parent) : QPlainTextEdit(parent), tab_(tab)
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
    // The text is replaced only when it differs, because setPlainText would raise textChanged and
    // reset the cursor and undo history.
    if (text != toPlainText()) {
        setPlainText(text);
    }
    onTextChanged();
}

void SettingMemo::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (tab_ == Tab::IsText && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) &&
        (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Example: Ctrl+Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift; either way
        // back is true and the focus moves to the previous field.
        const bool back = event->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        // QPlainTextEdit's own refuses to move while Tab is text, so its parent's moves instead.
        QAbstractScrollArea::focusNextPrevChild(!back); // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void SettingMemo::onTextChanged()
{
    // Both typing and setValue come here, and held_ decides whether the value really changed.
    if (held_.changed(toPlainText())) {
        emit valueChanged();
    }
}

} // namespace lexfold::ui
