// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The reading behind EntryList, apart from the list itself: platform code only.

#include "platform/EntryList.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexfold::platform {

// A folded key: stored bytes, or a name's own bytes read with ASCII capitals lowered. Most
// names are ASCII, and for them the key is never written out.
struct KeyView {
    std::string_view bytes;
    bool lower;
    unsigned char at(std::size_t i) const
    {
        const auto b = static_cast<unsigned char>(bytes[i]);
        return lower && b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + 32) : b;
    }
};

// One reading of a directory: every entry as held with its folded key, before any mask.
// Keys are kept apart only where folding changes the name; most names are their own key.
class DirectoryReading {
  public:
    void read(const std::string &directory, bool directoriesOnly);
    void readAt(int fd, const std::string &directory, bool directoriesOnly);
    // Leaves out what `rules` leave out, before anything is sorted.
    void apply(const EntryRules &rules);
    void add(const std::string &directory, std::string_view name, bool isDirectory);
    // The list of what `mask` matches; the reading gives it its names and is spent.
    EntryList take(const Mask &mask);
    std::vector<std::string> subdirectories() const;

  private:
    using Item = EntryList::Item;
    using Key = EntryList::Key;

    std::vector<Item> subdirectoryItems() const;
    // The listing's order: by folded key, then by the bytes as held.
    bool before(const Item &a, const Item &b) const;

    std::string_view held(const Item &item) const
    {
        return {names_.data() + item.offset, item.length};
    }
    // The bare name: a directory without its brackets.
    std::string_view name(const Item &item) const
    {
        const std::string_view h = held(item);
        return item.directory ? h.substr(1, h.size() - 2) : h;
    }
    KeyView key(const Item &item) const
    {
        if (item.key == Key::Stored) {
            const char *at = names_.data() + item.offset + item.length;
            const auto size = static_cast<std::size_t>(static_cast<unsigned char>(at[0]) |
                                                       static_cast<unsigned char>(at[1]) << 8);
            return {std::string_view(at + 2, size), false};
        }
        return {held(item), item.key == Key::Lowered};
    }
    // Items that fold alike go by their bytes, then by the order they were read in; a name two
    // patterns matched is one item twice, alike in every way.
    bool inOrder(const Item &a, const Item &b) const
    {
        const int d = held(a).compare(held(b));
        return d != 0 ? d < 0 : a.offset < b.offset;
    }
    // Orders items as the list is ordered; false when no two of them fold alike, so that none
    // can be a repeat of another.
    bool sort(std::span<Item> items) const;
    bool sortFrom(Item *first, Item *last, std::size_t depth) const;
    void dropRepeats(std::vector<Item> &items) const;

    std::string names_;
    std::vector<Item> items_;
    std::string folded_;
};

} // namespace lexfold::platform
