// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace lexfold::ui {

// What a screen reader says for a control: its accessible name and, from its hint, its
// description. Every control that a user fills in or moves in goes through one of these two, so a
// control added later reads the same way as those beside it.

// The label standing beside `field` names it: the label's text without its mnemonic marks is the
// field's name, the field's hint (the label's where the field has none of its own) its
// description, and the field becomes the label's buddy. A buddy gives the label a mnemonic key
// only where its text has one, so a label without `&` keeps the keyboard as it was.
void nameByLabel(QWidget *field, QLabel *label);

// A control that no label stands beside: `name` is its name, its own hint its description.
void nameControl(QWidget *control, const QString &name);

// A caption as it reads: "&&" as "&", every other "&" (a mnemonic mark) left out.
QString withoutMnemonics(const QString &caption);

} // namespace lexfold::ui
