// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexfold::platform {

// A file-name mask: wildcard patterns separated by ";", each exactly as written. "*" matches
// any run of characters, "?" exactly one (a UTF-8 character); letter case is not regarded.
// A pattern ending in ".*" also matches a name that has no dot, so "*.*" matches every name.
// An empty pattern matches nothing.
//
// A pattern is split at its stars into fixed pieces; the first piece is anchored at the start,
// the last at the end, and those between are found leftmost one after another, which decides a
// match without backtracking.
class Mask {
  public:
    explicit Mask(std::string_view text);

    std::size_t patternCount() const { return patterns_.size(); }
    bool matches(std::size_t pattern, std::string_view name) const;
    // True when the pattern matches every name; callers may skip asking.
    bool matchesEverything(std::size_t pattern) const { return patterns_[pattern].everything; }

  private:
    struct Shape {
        std::vector<std::vector<char32_t>> pieces;
        bool leadingStar = false;
        bool trailingStar = false;
        bool valid = false;
    };
    struct Pattern {
        Shape whole;
        Shape withoutDotStar; // for names without a dot, when the pattern ends in ".*"
        bool everything = false;
    };

    static Shape compile(std::string_view pattern);
    static bool matchShape(const Shape &shape, const std::vector<char32_t> &name);

    std::vector<Pattern> patterns_;
};

} // namespace lexfold::platform
