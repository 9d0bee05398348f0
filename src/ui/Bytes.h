// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <initializer_list>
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

// A command-line argument as text for a parser of text, and back. A byte that is not part of
// UTF-8 goes through the text as the lone surrogate U+DC00 + byte and comes back as that byte,
// so a path is exactly the one given.
QString argumentText(std::string_view bytes);
std::string argumentBytes(const QString &text);

// A path that a Qt dialog gives back, as bytes. A dialog shows and returns paths as UTF-8, with
// U+FFFD for a byte that is not; each leading part of `chosen` that is shown exactly as the same
// part of one of the `known` paths keeps that part's bytes (of the path that keeps the most), so
// a directory whose name is not UTF-8 is still that directory when the user changed only what
// follows it.
std::string pathBytes(const QString &chosen, std::initializer_list<std::string_view> known);

// Puts `bytes` on the clipboard as plain text, replacing what it held: as UTF-8 text, and as the
// exact bytes under application/octet-stream.
void copyToClipboard(std::string_view bytes);

} // namespace lexfold::ui
