#include "platform/CaseFold.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace lexfold::platform {

namespace {

// The process's own locale may be "C", where towlower folds ASCII only; folding must not depend
// on how the program was started.
locale_t utf8Locale()
{
    static const locale_t loc = [] {
        locale_t l = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (l == static_cast<locale_t>(nullptr)) {
            l = ::newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
        }
        return l;
    }();
    return loc;
}

char32_t foldChar(char32_t c)
{
    if (c < 0x80) {
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    if (c > 0x10FFFF) {
        return c;
    }
    const locale_t loc = utf8Locale();
    if (loc == static_cast<locale_t>(nullptr)) {
        return c;
    }
    return static_cast<char32_t>(::towlower_l(static_cast<wint_t>(c), loc));
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

char32_t decodeUtf8(std::string_view s, std::size_t &i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1Fu;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0Fu;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07u;
        min = 0x10000;
    } else {
        ++i;
        return kStrayByte + b0;
    }
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return kStrayByte + b0;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kStrayByte + b0;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kStrayByte + b0;
    }
    i += static_cast<std::size_t>(len);
    return cp;
}

bool isAscii(std::string_view text)
{
    unsigned char any = 0;
    for (char c : text) {
        any |= static_cast<unsigned char>(c);
    }
    return any < 0x80;
}

bool foldsToItself(std::string_view text)
{
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 || (b >= 'A' && b <= 'Z')) {
            return false;
        }
    }
    return true;
}

void foldedCharacters(std::string_view text, std::vector<char32_t> &out)
{
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        out.push_back(foldChar(decodeUtf8(text, i)));
    }
}

void appendFoldedKey(std::string &out, std::string_view text)
{
    // Most names are ASCII: lower them in one go.
    if (isAscii(text)) {
        const std::size_t at = out.size();
        out.append(text);
        for (std::size_t k = at; k < out.size(); ++k) {
            const char c = out[k];
            if (c >= 'A' && c <= 'Z') {
                out[k] = static_cast<char>(c + 32);
            }
        }
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>((b >= 'A' && b <= 'Z') ? b + 32 : b));
            ++i;
            continue;
        }
        const char32_t c = decodeUtf8(text, i);
        if (c >= kStrayByte) {
            out.push_back(static_cast<char>(c - kStrayByte));
        } else {
            appendUtf8(out, foldChar(c));
        }
    }
}

} // namespace lexfold::platform
