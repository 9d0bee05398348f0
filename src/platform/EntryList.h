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

    std::size_t count() const override { return starts_.empty() ? 0 : starts_.size() - 1; }
    std::string_view entry(std::size_t index) const override
    {
        return {text_.data() + starts_[index], starts_[index + 1] - starts_[index]};
    }

    // Whether an entry is a directory, and its name without the brackets a directory is held in.
    bool isDirectory(std::size_t index) const { return directories_[index]; }
    std::string_view name(std::size_t index) const
    {
        const std::string_view e = entry(index);
        return directories_[index] ? e.substr(1, e.size() - 2) : e;
    }

    // The size and modification time of every entry, read from `directory`, which this list
    // was read from; a link has its target's. Two cores share a large directory.
    std::vector<listing::EntryDetails> details(const std::string &directory) const;

    // Reads `directory` through `mask`. Throws PlatformError when it cannot be read.
    static EntryList read(const std::string &directory, const Mask &mask);

    // The list that a directory holding `entries` (name, whether a directory) would give.
    static EntryList of(const std::vector<std::pair<std::string, bool>> &entries, const Mask &mask);

    // The names of the subdirectories of `directory`, "." and ".." left out, sorted as above.
    static std::vector<std::string> subdirectories(const std::string &directory);
    // The same from this reading, whatever its mask let through.
    const std::vector<std::string> &subdirectories() const { return subdirectories_; }

  private:
    friend class DirectoryReading;

    // The entries in listing order, one after another, so that a rebuild reads them in one
    // sweep; starts_ has one more element than there are entries.
    std::string text_;
    std::vector<std::uint32_t> starts_;
    std::vector<bool> directories_;
    std::vector<std::string> subdirectories_;
};

} // namespace lexfold::platform
