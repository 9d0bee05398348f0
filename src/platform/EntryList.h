#pragma once

#include "listing/Listing.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lexfold::platform {

class Mask;

// A directory that cannot be read; what() names the path and the system's reason.
class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The entries of one directory that a mask matched, sorted. A directory (or a link to one) is
// held as "[" + name + "]", anything else as its bare name; "." and ".." are "[.]" and "[..]".
// Every match of every pattern is one item, so a name two patterns match is held twice.
// Items are ordered by their case-folded form, and items that fold alike by their bytes.
//
// Names live in one buffer and each folded key is computed once, so a directory of a million
// entries costs a few allocations, not a million.
class EntryList final : public listing::EntrySource {
  public:
    EntryList() = default;

    std::size_t count() const override { return order_.size(); }
    std::string_view entry(std::size_t index) const override;

    // Reads `directory` through `mask`. Throws PlatformError when it cannot be read.
    static EntryList read(const std::string &directory, const Mask &mask);

    // The names of the subdirectories of `directory`, "." and ".." left out, sorted as above.
    static std::vector<std::string> subdirectories(const std::string &directory);
    // The same from this reading, whatever its mask let through.
    std::vector<std::string> subdirectories() const;

  private:
    // An entry as held, and its folded key: in keys_, or the held form itself when folding
    // changes nothing (most names), which saves both the copy and the memory.
    struct Item {
        std::size_t offset;
        std::size_t keyOffset;
        std::uint32_t length;
        std::uint32_t keyLength;
        bool directory;
        bool ownKey;
    };
    void readDirectory(const std::string &directory, bool directoriesOnly);
    void add(std::string_view name, bool directory);
    // Orders indices into items_ as the list is ordered.
    void sort(std::vector<std::uint32_t> &order) const;
    std::string_view held(const Item &item) const
    {
        return {names_.data() + item.offset, item.length};
    }
    std::string_view key(const Item &item) const
    {
        return item.ownKey ? held(item)
                           : std::string_view(keys_.data() + item.keyOffset, item.keyLength);
    }

    std::string names_;
    std::string keys_;
    std::vector<Item> items_;
    std::vector<std::uint32_t> order_;
};

} // namespace lexfold::platform
