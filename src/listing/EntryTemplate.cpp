// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/EntryTemplate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>

namespace lexfold::listing {

void appendUrlSegment(std::string &out, std::string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        // Letters, digits and "-._~" stay; any other byte becomes "%" and two uppercase hex
        // digits, so a space gives "%20" and "/" gives "%2F", and a name never adds a path
        // separator.
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0x0F]);
        }
    }
}

namespace {

// The HTML escaping of the markers: "<#>" and "<#.#>" leave "&" as it is, as they always have;
// the value markers write it as "&amp;" too.
void appendEntities(std::string &out, std::string_view text, bool ampersand)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            if (ampersand) {
                out.append("&amp;");
            } else {
                out.push_back(c);
            }
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        default:
            out.push_back(c);
        }
    }
}

} // namespace

void appendHtmlText(std::string &out, std::string_view text)
{
    appendEntities(out, text, true);
}

void appendEscapedName(std::string &out, std::string_view name)
{
    appendEntities(out, name, false);
}

void appendCsvField(std::string &out, std::string_view text)
{
    // Quoted only when it holds a quote, comma, semicolon, CR or LF; inner quotes are doubled, so
    // a"b becomes "a""b".
    if (text.find_first_of("\",;\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

namespace {

void appendNumber(std::string &out, std::uint64_t n)
{
    // 24 chars hold any 64-bit number in decimal, which needs at most 20 digits.
    std::array<char, 24> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), n).ptr;
    out.append(buf.data(), end);
}

// ceil(n / d), and ceil(10 n / d) without overflow for any n.
std::uint64_t ceilDiv(std::uint64_t n, std::uint64_t d)
{
    return n / d + (n % d != 0 ? 1 : 0);
}
std::uint64_t ceilTenths(std::uint64_t n, std::uint64_t d)
{
    // For 1536 over 1024: 1 * 10 + ceil(5120 / 1024) = 15, shown as "1.5".
    return n / d * 10 + ceilDiv(n % d * 10, d);
}

} // namespace

void appendHumanSize(std::string &out, std::uint64_t size)
{
    // As ls -lh: powers of 1024, rounded up, one decimal while the number is below 10.
    static constexpr char kUnits[] = "KMGTPE";
    // Below 1024 the plain byte count is written, with no unit letter.
    if (size < 1024) {
        appendNumber(out, size);
        return;
    }
    std::size_t unit = 0;
    std::uint64_t divisor = 1024;
    // Picks the largest unit whose quotient stays below 1024, capped at the last letter.
    while (unit + 1 < sizeof kUnits - 1 && size / divisor >= 1024) {
        divisor *= 1024;
        ++unit;
    }
    for (;;) {
        const std::uint64_t tenths = ceilTenths(size, divisor);
        // 10239 bytes give 90 + ceil(10230 / 1024) = 100 tenths, not below 100, so the whole
        // number ceil(10239 / 1024) = 10 is written as "10K".
        if (tenths < 100) {
            appendNumber(out, tenths / 10);
            out.push_back('.');
            out.push_back(static_cast<char>('0' + tenths % 10));
            break;
        }
        const std::uint64_t whole = ceilDiv(size, divisor);
        if (whole < 1024 || unit + 1 == sizeof kUnits - 1) {
            appendNumber(out, whole);
            break;
        }
        // 1048575 bytes round up to 1024K, so the loop moves to M and writes "1.0M".
        divisor *= 1024; // rounding up reached the next unit: 1.0 of it
        ++unit;
    }
    out.push_back(kUnits[unit]);
}

namespace {

void appendDigits(std::string &out, long value, int width)
{
    std::array<char, 24> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
    const auto length = static_cast<int>(end - buf.data());
    // Pads with leading zeros to width; appendDate passes the year's absolute value so the sign
    // goes before the zeros.
    out.append(static_cast<std::size_t>(std::max(0, width - length)), '0');
    out.append(buf.data(), end);
}

} // namespace

int appendDate(std::string &out, std::int64_t seconds)
{
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Nothing is written and -1 is returned when the time cannot be turned into local time.
    if (::localtime_r(&t, &local) == nullptr) {
        return -1;
    }
    // Every year with four digits at least, as ISO 8601 has them; strftime's %Y drops the zeros.
    const long year = 1900L + local.tm_year;
    if (year < 0) {
        out.push_back('-');
    }
    appendDigits(out, year < 0 ? -year : year, 4);
    out.push_back('-');
    appendDigits(out, local.tm_mon + 1, 2);
    out.push_back('-');
    appendDigits(out, local.tm_mday, 2);
    out.push_back(' ');
    appendDigits(out, local.tm_hour, 2);
    out.push_back(':');
    appendDigits(out, local.tm_min, 2);
    // The seconds into the minute let the caller find where the shown minute began.
    return local.tm_sec;
}

EntryTemplate::EntryTemplate(std::string_view templ)
{
    std::size_t from = 0;
    std::size_t at = 0;
    while ((at = templ.find("<#", at)) != std::string_view::npos) {
        const ValueMarker *found = nullptr;
        for (const ValueMarker &m : kValueMarkers) {
            // Markers are tried in kValueMarkers' order and the first match wins; a "<#" that
            // starts none stays literal text and the scan moves on by one byte.
            if (templ.substr(at, m.marker.size()) == m.marker) {
                found = &m;
                break;
            }
        }
        if (found == nullptr) {
            ++at;
            continue;
        }
        // Each marker adds one piece and one value, and a last piece follows, so pieces_ always
        // has one more element than values_, which append relies on.
        pieces_.emplace_back(templ.substr(from, at - from));
        values_.push_back(found->value);
        // Only size and date markers need the entry's details.
        usesDetails_ = usesDetails_ || found->value == Value::Size ||
                       found->value == Value::HumanSize || found->value == Value::Date;
        at += found->marker.size();
        from = at;
    }
    pieces_.emplace_back(templ.substr(from));
}

void EntryTemplate::append(std::string &out, std::string &scratch, const Entry &entry) const
{
    pieces_.front().append(out, scratch, entry.name, entry.extension);
    for (std::size_t i = 0; i < values_.size(); ++i) {
        // Details count only when present and marked known; otherwise size and date markers write
        // nothing.
        const EntryDetails *d =
            entry.details != nullptr && entry.details->known ? entry.details : nullptr;
        switch (values_[i]) {
        case Value::Name:
            appendHtmlText(out, entry.wholeName);
            break;
        case Value::CsvName:
            appendCsvField(out, entry.wholeName);
            break;
        case Value::Url:
            appendUrlSegment(out, entry.wholeName);
            break;
        case Value::Extension:
            // Directories get no extension, and below, no size either.
            if (!entry.directory) {
                appendHtmlText(out, entry.suffix);
            }
            break;
        case Value::Size:
            if (d != nullptr && !entry.directory) {
                appendNumber(out, d->size);
            }
            break;
        case Value::HumanSize:
            if (d != nullptr && !entry.directory) {
                appendHumanSize(out, d->size);
            }
            break;
        case Value::Date:
            if (d != nullptr) {
                // The cache spans the local minute, which need not begin at a multiple of 60
                // seconds: an offset of -0:44:30 or a leap second moves its start.
                if (d->modified < dateFrom_ || static_cast<std::uint64_t>(d->modified) -
                                                       static_cast<std::uint64_t>(dateFrom_) >=
                                                   60) {
                    dateText_.clear();
                    const int intoMinute = appendDate(dateText_, d->modified);
                    // After a failed conversion dateFrom_ becomes INT64_MAX and dateText_ stays
                    // empty, so nothing is appended and the next date is converted again.
                    dateFrom_ = intoMinute >= 0 ? d->modified - intoMinute : INT64_MAX;
                }
                out.append(dateText_);
            }
            break;
        case Value::Path:
            if (!entry.directoryPath.empty()) {
                appendHtmlText(out, entry.directoryPath);
                out.push_back('/');
            }
            appendHtmlText(out, entry.wholeName);
            break;
        case Value::UrlPath:
            // Each directory segment is encoded on its own with a "/" after it, so the path's
            // slashes survive: "a b/c" gives "a%20b/c/" before the name.
            for (std::string_view rest = entry.directoryPath; !rest.empty();) {
                const std::size_t slash = rest.find('/');
                appendUrlSegment(out, rest.substr(0, slash));
                out.push_back('/');
                rest =
                    slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            }
            appendUrlSegment(out, entry.wholeName);
            break;
        case Value::Depth:
            appendNumber(out, entry.depth);
            break;
        case Value::Indent:
            // Two spaces per level past the first: depth 0 or 1 gives none, depth 3 gives four.
            out.append(2 * static_cast<std::size_t>(entry.depth > 0 ? entry.depth - 1 : 0), ' ');
            break;
        }
        pieces_[i + 1].append(out, scratch, entry.name, entry.extension);
    }
}

} // namespace lexfold::listing
