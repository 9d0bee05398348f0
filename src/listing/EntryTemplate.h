// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/ParseLine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexfold::listing {

// The markers that stand for one value of an entry. Unlike "<#>" and "<#.#>" they are found only
// as they stand in the template: the template is split at them, each piece between them is filled
// as ParseLine fills a template, and the values go between the pieces. A template without them
// therefore fills exactly as before, a name is never searched for them, and what they write can
// form no marker.
enum class Value : unsigned char {
    Name,      // "<#name>": the whole name, escaped for HTML
    CsvName,   // "<#name:csv>": the whole name as a field of a table, quoted as RFC 4180 quotes
    Url,       // "<#url>": the whole name as a URL path segment
    Extension, // "<#ext>": what follows a file's first dot, escaped for HTML; empty for a directory
    Size,      // "<#size>": a file's size in bytes; empty for a directory
    HumanSize, // "<#hsize>": the size as `ls -lh` writes it
    Date,      // "<#date>": the modification time, local time, YYYY-MM-DD HH:MM
    Path,      // "<#path>": the path from the listed directory, escaped for HTML
    UrlPath,   // "<#urlpath>": that path with each part as a URL path segment
    Depth,     // "<#depth>": 1 for the listed directory's entries, 2 one level below, ...
    Indent,    // "<#indent>": two spaces for every level below the first
};

struct ValueMarker {
    std::string_view marker;
    Value value;
    const char *meaning;
};
inline constexpr ValueMarker kValueMarkers[] = {
    {"<#name>", Value::Name, "the whole name"},
    {"<#name:csv>", Value::CsvName, "the whole name as a table field, in quotes where needed"},
    {"<#url>", Value::Url,
     "the whole name for a link target: %XX for every byte but A-Z a-z 0-9 - . _ ~"},
    {"<#ext>", Value::Extension, "a file's extension: what follows its first dot"},
    {"<#size>", Value::Size, "a file's size in bytes"},
    {"<#hsize>", Value::HumanSize, "a file's size as ls -lh writes it: 999, 1.0K, 12K, 4.2M"},
    {"<#date>", Value::Date, "the modification time: YYYY-MM-DD HH:MM"},
    {"<#path>", Value::Path, "the path from the listed directory, parts joined by /"},
    {"<#urlpath>", Value::UrlPath, "that path for a link target, each part as <#url> writes it"},
    {"<#depth>", Value::Depth, "the level: 1 for the listed directory's entries"},
    {"<#indent>", Value::Indent, "two spaces for every level below the first"},
};

// What the file system says of an entry, read only when a template asks for it. A symbolic link
// has its target's; `known` is false where there is nothing to say (a broken link, an entry that
// vanished), and every such value is then empty.
struct EntryDetails {
    bool known = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // seconds since the epoch
};

void appendUrlSegment(std::string &out, std::string_view name);
// Writes "&", "<", ">" and "\"" as "&amp;", "&lt;", "&gt;" and "&quot;", so that the text shows as
// it is in HTML, whatever entity it seems to hold.
void appendHtmlText(std::string &out, std::string_view text);

// What "<#>" and "<#.#>" write of a name: "<", ">" and "\"" as "&lt;", "&gt;" and "&quot;". On
// Linux a file name may hold them, and unescaped they would break or inject into an HTML
// template line.
void appendEscapedName(std::string &out, std::string_view name);

// Writes `text` as one field of a table that a spreadsheet reads (RFC 4180): as it is, or, when it
// holds a double quote, a comma, a semicolon, a CR or an LF, in double quotes with each double
// quote doubled. A field made so fits a table split at commas as well as one split at semicolons.
void appendCsvField(std::string &out, std::string_view text);
void appendHumanSize(std::string &out, std::uint64_t size);
// The local minute of `seconds` as "<#date>" writes it; returns how far into that minute the time
// is, or -1, writing nothing, when the time has no local form.
int appendDate(std::string &out, std::int64_t seconds);

// One template compiled for many entries.
class EntryTemplate {
  public:
    explicit EntryTemplate(std::string_view templ);

    // Whether any marker needs the entries' details (size or date).
    bool usesDetails() const { return usesDetails_; }

    struct Entry {
        std::string_view name;      // what "<#>" becomes, escaped
        std::string_view extension; // what completes "<#.#>", escaped
        std::string_view wholeName; // the entry's own name, as it is
        std::string_view suffix;    // what follows its first dot, as it is
        bool directory;
        const EntryDetails *details; // null when they were not read
        // Where the entry lies: the path of its directory from the listed one ("" there, else
        // parts joined by "/"), and the level of its directory's entries.
        std::string_view directoryPath = {};
        unsigned depth = 1;
    };
    void append(std::string &out, std::string &scratch, const Entry &entry) const;

  private:
    std::vector<CompiledTemplate> pieces_; // one more than values_
    std::vector<Value> values_;
    bool usesDetails_ = false;
    // The last date written, kept since it is often the next one too, and the first second of
    // the local minute it stands for.
    mutable std::int64_t dateFrom_ = INT64_MAX;
    mutable std::string dateText_;
};

} // namespace lexfold::listing
