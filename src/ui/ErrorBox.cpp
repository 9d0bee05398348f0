// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ErrorBox.h"

#include <QMessageBox>

namespace lexfold::ui {

QString errorBoxText(const QString &message)
{
    // Compares by character code: "Disk full" ends in 'l', which sorts above '.', and becomes
    // "Disk full."; "Stopped!" ends in '!', which sorts below it, and stays as it is; an empty
    // message stays empty.
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void showErrorBox(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lexfold"), errorBoxText(message),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

} // namespace lexfold::ui
