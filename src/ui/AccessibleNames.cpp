// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AccessibleNames.h"

#include <QLabel>

namespace lexfold::ui {

// For example, "Save &&Load &As" gives "Save &Load As". A lone "&" at the end is dropped.
QString withoutMnemonics(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

void nameControl(QWidget *control, const QString &name)
{
    control->setAccessibleName(name);
    // The description is copied from the status tip at the time of the call, so a hint set later
    // is not picked up.
    control->setAccessibleDescription(control->statusTip());
}

void nameByLabel(QWidget *field, QLabel *label)
{
    label->setBuddy(field);
    field->setAccessibleName(withoutMnemonics(label->text()));
    // The field's own hint wins; the label's hint is used only where the field's is empty.
    field->setAccessibleDescription(field->statusTip().isEmpty() ? label->statusTip()
                                                                 : field->statusTip());
}

} // namespace lexfold::ui
