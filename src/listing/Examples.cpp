// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/Examples.h"

#include <vector>

namespace lexfold::listing {

namespace {

ListingSettings advanced(std::string dirTemplate, std::string fileTemplate)
{
    ListingSettings s = ListingSettings::startup();
    s.advanced = true;
    s.dirTemplate = std::move(dirTemplate);
    s.fileTemplate = std::move(fileTemplate);
    return s;
}

// Starts from the start-up values like advanced(), but empties the directory prefix. Directories
// are listed only when listDirs is set. An empty filter leaves Use filter and the filter text at
// their start-up values.
ListingSettings basic(std::string dirPostfix, bool listDirs, std::string filter)
{
    ListingSettings s = ListingSettings::startup();
    s.dirPrefix.clear();
    s.dirPostfix = std::move(dirPostfix);
    s.dontListDirs = !listDirs;
    if (!filter.empty()) {
        s.filterText = std::move(filter);
        s.useFilter = true;
    }
    return s;
}

std::vector<Example> makeExamples()
{
    // Each example is a whole settings set built from start-up values. In the m3u entry
    // directories are switched off, so the basic-mode directory pass, and with it the "]" postfix,
    // is skipped.
    return {
        {"download-page", "HTML Download Page",
         advanced("<li><a href=\"<#url>/\"><#name>/</a></li>\r\n",
                  "<li><a href=\"<#url>\"><#name></a></li>\r\n")},
        {"download-table", "HTML Download Page with Sizes and Dates",
         advanced("<tr><td><a href=\"<#url>/\"><#name>/</a></td><td></td><td><#date></td></tr>\r\n",
                  "<tr><td><a href=\"<#url>\"><#name></a></td><td><#hsize></td>"
                  "<td><#date></td></tr>\r\n")},
        {"markdown", "Markdown List of Links",
         advanced("- [<#name>/](<#url>/)\r\n", "- [<#name>](<#url>)\r\n")},
        {"m3u", "M3U Playlist of the Audio Files",
         basic("]", false, "*.mp3;*.ogg;*.oga;*.opus;*.flac;*.m4a;*.aac;*.wav")},
        {"table", "Table of Name, Size and Date (semicolons)",
         advanced("", "<#name:csv>;<#size>;<#date>\r\n")},
        {"plain", "Plain List with Directories", basic("/\r\n", true, "")},
    };
}

} // namespace

std::span<const Example> examples()
{
    // Built on the first call and kept for the rest of the run, so the span returned here and the
    // pointers findExample returns stay valid.
    static const std::vector<Example> all = makeExamples();
    return all;
}

const Example *findExample(std::string_view name)
{
    // Exact, case-sensitive match on the command-line name; null when no example has it.
    for (const Example &e : examples()) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

} // namespace lexfold::listing
