// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/Listing.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexfold::platform {

class Mask;

// What a tree leaves out of every directory besides what its mask does not match: the names an
// exclude mask matches, and names beginning with "." while hidden names are not listed. An entry
// left out so is neither listed nor entered.
struct EntryRules {
    const Mask *exclude = nullptr;
    bool hidden = true;
};

// A directory that cannot be read; what() names the path and the system's reason.
class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "Cannot read directory PATH: REASON", for the system's error number `error`.
PlatformError cannotReadDirectory(const std::string &directory, int error);

// The entries of one directory that a mask matched, sorted. A directory (or a link to one) is
// held as "[" + name + "]", anything else as its bare name; "." and ".." are "[.]" and "[..]".
// Every match of every pattern is one item, so a name two patterns match is held twice.
// Items are ordered by their case-folded form, and items that fold alike by their bytes.
//
// Names live in one buffer, in the order they were read, and each folded key is computed once, so
// a directory of a million entries costs a few allocations, not a million, and 16 bytes an entry
// besides its name.
class EntryList final : public listing::EntrySource {
  public:
    EntryList() = default;

    std::size_t count() const override { return items_.size(); }
    std::string_view entry(std::size_t index) const override
    {
        // The names lie in the order they were read, and callers walk the list in its own
        // order: the name a few places on is asked for now, so that it is there when wanted.
        if (index + kAhead < items_.size()) {
            __builtin_prefetch(names_.data() + items_[index + kAhead].offset);
        }
        return {names_.data() + items_[index].offset, items_[index].length};
    }

    // Whether an entry is a directory, and its name without the brackets a directory is held in.
    bool isDirectory(std::size_t index) const { return items_[index].directory; }
    std::string_view name(std::size_t index) const
    {
        const std::string_view e = entry(index);
        return items_[index].directory ? e.substr(1, e.size() - 2) : e;
    }

    // The size and modification time of every entry, read from `directory`, which this list
    // was read from; a link has its target's. Two cores share a large directory.
    std::vector<listing::EntryDetails> details(const std::string &directory) const;
    // The same from the open directory `dirFd`.
    std::vector<listing::EntryDetails> detailsAt(int dirFd) const;

    // Copies the names into the list's order, where they lie in the order they were read: for a
    // caller that walks the list again and again, each walk then reads them in one sweep.
    void packInOrder();

    // Reads `directory` through `mask`. Throws PlatformError when it cannot be read.
    static EntryList read(const std::string &directory, const Mask &mask);
    // Reads the open directory `dirFd` (its offset must be at the start); `directory` names it
    // in errors. `rules` leave entries out before the mask is asked.
    static EntryList readAt(int dirFd, const std::string &directory, const Mask &mask,
                            const EntryRules &rules);

    // The list that a directory holding `entries` (name, whether a directory) would give.
    static EntryList of(const std::vector<std::pair<std::string, bool>> &entries, const Mask &mask);

    // The names of the subdirectories of `directory`, "." and ".." left out, sorted as above.
    static std::vector<std::string> subdirectories(const std::string &directory);
    // The same from this reading, whatever its mask let through.
    const std::vector<std::string> &subdirectories() const { return subdirectories_; }
    // For each of those, the index of the first item of this list that the listing's order does
    // not put before it: where its bracketed name stands, or would stand, in the list.
    const std::vector<std::size_t> &places() const { return places_; }

  private:
    friend class DirectoryReading;
    static constexpr std::size_t kAhead = 16;
    // What the held entries take, one after another.
    std::size_t bytes() const;
    // packInOrder, for a list whose entries take `size` bytes.
    void pack(std::size_t size);

    // How an item's folded key is had: it is the name itself, the name with ASCII capitals
    // lowered (read so on the fly), or stored right after the name behind its two-byte length.
    enum class Key : unsigned char { Own, Lowered, Stored };
    // One entry as it lies in the names of the reading, which the list keeps as they were read:
    // sorting moves these sixteen bytes, never a name. `word` is the sort's own: eight bytes of
    // the folded key at the depth it has got to.
    struct Item {
        std::uint64_t word;
        std::uint32_t offset;
        std::uint16_t length;
        bool directory;
        Key key;
    };

    std::string names_;
    std::vector<Item> items_;
    bool packed_ = false; // names_ holds the entries in list order, one after another
    std::vector<std::string> subdirectories_;
    std::vector<std::size_t> places_;
};

} // namespace lexfold::platform
