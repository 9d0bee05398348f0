// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/ListingSettings.h"

namespace lexfold::listing {

ListingSettings ListingSettings::startup()
{
    ListingSettings s;
    s.dirPrefix = "[";
    s.dirPostfix = "]";
    s.filePostfix = "\r\n";
    s.filterText = kAllFilesMask;
    s.dirTemplate = std::string(kStartupDirTemplateLine) + "\r\n";
    s.fileTemplate = std::string(kStartupFileTemplateLine) + "\r\n";
    s.dontListDirs = true;
    s.active = true;
    return s;
}

std::string ListingSettings::effectiveMask(bool useFilter, const std::string &filterText)
{
    return useFilter ? filterText : std::string(kAllFilesMask);
}

} // namespace lexfold::listing
