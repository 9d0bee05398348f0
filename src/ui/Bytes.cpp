// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Bytes.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lexfold::ui {

void copyToClipboard(std::string_view bytes)
{
    QGuiApplication::clipboard()->setText(fromBytes(bytes));
}

} // namespace lexfold::ui
