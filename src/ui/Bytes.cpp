// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Bytes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <vector>

namespace lexfold::ui {

namespace {

// This splits on every '/' and keeps empty parts, as QString::split does by default, so part i
// lines up with shown part i. For example, "/usr/lib" gives "", "usr", "lib"; "a//b" gives "a",
// "", "b".
std::vector<std::string_view> partsOf(std::string_view path)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // When no slash is left, slash - start is huge, and substr takes the rest of the string.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

} // namespace

QString argumentText(std::string_view bytes)
{
    QString text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The sequence length is read from the lead byte: below 0x80 is 1, 110xxxxx is 2, 1110xxxx
        // is 3, 11110xxx is 4. A continuation byte or 0xF8 and up gives 0. For example, 0xC3 >> 5
        // is 6, so it starts a 2-byte sequence.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // A sequence cut short by the end of the input takes the escape path below, one byte at a
        // time.
        if (length > 0 && i + length <= bytes.size()) {
            const std::string_view sequence = bytes.substr(i, length);
            const QString decoded = fromBytes(sequence);
            // Only a whole sequence in its shortest form encodes back to the same bytes.
            if (toBytes(decoded) == sequence) {
                text += decoded;
                i += length;
                continue;
            }
        }
        // Only a byte of 0x80 or more reaches this point, so escapes fall in U+DC80 to U+DCFF, the
        // range argumentBytes turns back into bytes. For example, 0xFF becomes U+DCFF.
        text += QChar(static_cast<char16_t>(0xDC00 + lead));
        ++i;
    }
    return text;
}

std::string argumentBytes(const QString &text)
{
    std::string bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A proper surrogate pair is one character beyond the BMP and is encoded as a whole.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes += toBytes(text.mid(i, 2));
            ++i;
        } else if (c.isLowSurrogate() && c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) {
            bytes += static_cast<char>(c.unicode() - 0xDC00);
        } else {
            bytes += toBytes(QString(c));
        }
    }
    return bytes;
}

std::string pathBytes(const QString &chosen, std::initializer_list<std::string_view> known)
{
    const QStringList shown = chosen.split(QLatin1Char('/'));
    std::vector<std::string_view> best;
    for (std::string_view path : known) {
        std::vector<std::string_view> parts = partsOf(path);
        std::size_t same = 0;
        // This counts the leading parts whose decoded text equals what the dialog showed; a
        // non-UTF-8 name decodes with U+FFFD, as the dialog showed it.
        while (same < parts.size() && same < static_cast<std::size_t>(shown.size()) &&
               fromBytes(parts[same]) == shown[static_cast<qsizetype>(same)]) {
            ++same;
        }
        parts.resize(same);
        if (parts.size() > best.size()) {
            best = std::move(parts);
        }
    }
    std::string bytes;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i > 0) {
            bytes += '/';
        }
        const auto at = static_cast<std::size_t>(i);
        // Parts past the matched prefix are taken as the UTF-8 of their text.
        bytes += at < best.size() ? std::string(best[at]) : toBytes(shown[i]);
    }
    return bytes;
}

void copyToClipboard(std::string_view bytes)
{
    // The text targets hold UTF-8, with U+FFFD for a byte that is not, as programs that paste
    // text expect; application/octet-stream holds the exact bytes.
    auto *data = new QMimeData;
    data->setText(fromBytes(bytes));
    data->setData(QStringLiteral("application/octet-stream"),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the QMimeData.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace lexfold::ui
