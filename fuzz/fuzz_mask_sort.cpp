// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The mask matcher and the entry-list sort: the first line is the mask, every further line a
// name (a leading "/" makes it a directory). The list holds every match of every pattern, in
// case-folded order with equal folds by bytes; an entry given twice is one entry, as a reading
// that hands a name over twice lists it once.

#include "FuzzInput.h"

#include "platform/CaseFold.h"
#include "platform/EntryList.h"
#include "platform/Mask.h"

#include <cstdlib>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace lexfold::platform;
    const auto lines = lexfold::fuzz::split(data, size, '\n', 4096);
    const Mask mask(lines[0]);
    std::vector<std::pair<std::string, bool>> entries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const bool dir = !lines[i].empty() && lines[i][0] == '/';
        std::string name = dir ? lines[i].substr(1) : lines[i];
        if (name.empty() || name.find('\0') != std::string::npos || name.size() > 255) {
            continue;
        }
        entries.emplace_back(std::move(name), dir);
    }
    const std::set<std::pair<std::string, bool>> distinct(entries.begin(), entries.end());
    std::size_t matches = 0;
    for (std::size_t p = 0; p < mask.patternCount(); ++p) {
        for (const auto &[name, dir] : distinct) {
            matches += mask.matches(p, name) ? 1 : 0;
        }
    }
    const EntryList list = EntryList::of(entries, mask);
    if (list.count() != matches) {
        std::abort();
    }
    std::string previousKey;
    std::string previous;
    for (std::size_t i = 0; i < list.count(); ++i) {
        const std::string held(list.entry(i));
        std::string key;
        appendFoldedKey(key, held);
        if (i > 0 && (key < previousKey || (key == previousKey && held < previous))) {
            std::abort();
        }
        previousKey = std::move(key);
        previous = held;
    }
    return 0;
}
