// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

namespace lexfold::ui {

// The application's one error box: the message, ended with "." when its last character comes
// after "." in character order, titled with the application's name, with an error icon and OK.
QString errorBoxText(const QString &message);
void showErrorBox(QWidget *parent, const QString &message);

} // namespace lexfold::ui
