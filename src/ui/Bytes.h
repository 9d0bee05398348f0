// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace lexfold::ui {

// Names, values, listings and messages are bytes; Qt shows them as UTF-8, with a byte that is
// not UTF-8 as U+FFFD. These two are the only crossings between the two.
inline QString fromBytes(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string toBytes(const QString &text)
{
    return text.toStdString();
}

// Puts `bytes` on the clipboard as plain text, replacing what it held.
void copyToClipboard(std::string_view bytes);

} // namespace lexfold::ui
