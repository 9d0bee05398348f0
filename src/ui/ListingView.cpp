#include "ui/ListingView.h"

#include <QTextBlock>

namespace lexfold::ui {

namespace {

// Length of the UTF-8 sequence at `i`, or 0 when the byte does not start a valid one.
int sequenceLength(const std::string &s, std::size_t i, char32_t &cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    int len = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1Fu, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0Fu, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (i + static_cast<std::size_t>(len) > s.size()) {
        return 0;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

// One shown character for each decoded character, U+FFFD for each byte that is not UTF-8.
// A paragraph separator would start a new line on screen and is shown as U+FFFD too, so that
// shown lines are exactly the listing's lines.
void appendShown(QString &out, char32_t cp)
{
    if (cp == 0x2029) {
        cp = 0xFFFD;
    }
    if (cp >= 0x10000) {
        out.append(QChar::highSurrogate(cp));
        out.append(QChar::lowSurrogate(cp));
    } else {
        out.append(QChar(static_cast<char16_t>(cp)));
    }
}

} // namespace

ListingView::ListingView(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    connect(this, &QPlainTextEdit::selectionChanged, this, &ListingView::onSelectionChanged);
}

void ListingView::setListing(std::string listing)
{
    listing_ = std::move(listing);
    lineStarts_.assign(1, 0);
    QString shown;
    shown.reserve(static_cast<qsizetype>(listing_.size()));
    // Line breaks are CR LF, LF or a lone CR, as the text document itself splits them.
    for (std::size_t i = 0; i < listing_.size();) {
        const char c = listing_[i];
        if (c == '\r' || c == '\n') {
            i += (c == '\r' && i + 1 < listing_.size() && listing_[i + 1] == '\n') ? 2 : 1;
            shown.append(QLatin1Char('\n'));
            lineStarts_.push_back(i);
            continue;
        }
        char32_t cp = 0;
        const int len = sequenceLength(listing_, i, cp);
        appendShown(shown, len == 0 ? char32_t{0xFFFD} : cp);
        i += len == 0 ? 1 : static_cast<std::size_t>(len);
    }
    setPlainText(shown);
    emit listingChanged();
}

std::size_t ListingView::byteOffset(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const auto line = static_cast<std::size_t>(block.blockNumber());
    if (line >= lineStarts_.size()) {
        return listing_.size();
    }
    int column = position - block.position();
    std::size_t i = lineStarts_[line];
    while (column > 0 && i < listing_.size() && listing_[i] != '\r' && listing_[i] != '\n') {
        char32_t cp = 0;
        const int len = sequenceLength(listing_, i, cp);
        column -= (len != 0 && cp >= 0x10000) ? 2 : 1;
        i += len == 0 ? 1 : static_cast<std::size_t>(len);
    }
    if (column > 0 && i < listing_.size()) {
        // past the end of the shown line: the position is the line break's
        i = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : listing_.size();
    }
    return i;
}

std::string ListingView::selectedListing() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return {};
    }
    const std::size_t from = byteOffset(cursor.selectionStart());
    const std::size_t to = byteOffset(cursor.selectionEnd());
    return listing_.substr(from, to - from);
}

qsizetype ListingView::selectionLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void ListingView::onSelectionChanged()
{
    const bool has = textCursor().hasSelection();
    if (has != hadSelection_) {
        hadSelection_ = has;
        emit selectionPresenceChanged(has);
    }
}

} // namespace lexfold::ui
