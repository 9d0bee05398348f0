// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/SettingsRecord.h"
#include "ui/Bytes.h"

namespace lexfold::ui {

// Values are bytes; widgets show UTF-8 with "\n" line breaks. A line break inside a value is
// CR LF, and a value ends at its first zero byte, as a text control's does (HeldBytes::shownFor).
inline QString toWidgetText(std::string_view bytes)
{
    QString text = fromBytes(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

inline std::string fromWidgetText(QString text)
{
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toBytes(text);
}

// A widget that holds one listing text.
class TextHolder {
  public:
    virtual ~TextHolder() = default;
    virtual std::string value() = 0;
    // Fires the holder's change event when the value differs from the one it had.
    virtual void setValue(const std::string &bytes) = 0;
};

// Keeps a value's exact bytes for as long as the widget shows what they were turned into, so
// bytes that are not UTF-8 survive a round trip through a widget that nobody edited.
class HeldBytes {
  public:
    // Returns the text the widget is to show for the value `bytes`.
    QString shownFor(const std::string &bytes)
    {
        bytes_ = settings::untilZeroByte(bytes);
        shown_ = toWidgetText(bytes_);
        return shown_;
    }
    // The value of what the widget shows now.
    std::string bytesFor(const QString &widgetText)
    {
        if (widgetText != shown_) {
            shown_ = widgetText;
            bytes_ = fromWidgetText(widgetText);
        }
        return bytes_;
    }

    // True when the value differs from the one this last answered true for: a holder's change
    // event fires only on a real change, whoever made it.
    bool changed(const QString &widgetText)
    {
        std::string now = bytesFor(widgetText);
        if (now == reported_) {
            return false;
        }
        reported_ = std::move(now);
        return true;
    }

  private:
    std::string bytes_;
    QString shown_;
    std::string reported_;
};

} // namespace lexfold::ui
