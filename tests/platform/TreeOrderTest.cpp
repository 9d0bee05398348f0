// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing/Listing.h"
#include "listing/ListingSettings.h"
#include "platform/EntryList.h"
#include "platform/Mask.h"
#include "platform/TreeListingRun.h"

#include "../TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

using lexfold::listing::ListingSettings;
using lexfold::platform::buildTreeListing;
using lexfold::platform::Mask;
using lexfold::test::TempDir;

namespace {

// A tree as a list of paths; a directory's ends in "/".
using Tree = std::vector<std::string>;

// Builds the tree on disk. A path ending in "/" becomes a directory. Any other path becomes a
// file, with its parent directories created first, so a Tree may name a file before the directory
// that holds it.
void make(const TempDir &dir, const Tree &tree)
{
    for (const std::string &p : tree) {
        if (p.ends_with('/')) {
            dir.dir(p);
        } else {
            std::filesystem::create_directories((dir.path() / p).parent_path());
            dir.file(p);
        }
    }
}

// The tree listing as the rules describe it, made without the walk: each directory's entries
// are those its mask, exclude and hidden rules let through, one item per matching pattern,
// ordered by their lowered form and then their bytes (the names here are ASCII). Every
// subdirectory that is entered stands in that order by its bracketed name; where no item has
// that name it stands as a ghost that writes no line. Walking the merged order, an item writes
// its line, and the first item that bears an entered directory's name, or its ghost, is followed
// by everything below that directory.
class Model {
  public:
    // Groups each path under its parent's path, with "" for the root, keeping the Tree's order
    // within each parent. "a/b/" is filed as child "b" of "a", marked as a directory. s_ is a
    // reference, so the settings must outlive the Model.
    Model(const Tree &tree, const ListingSettings &s) : s_(s), mask_(s.mask()), exclude_(s.exclude)
    {
        for (const std::string &p : tree) {
            const bool dir = p.ends_with('/');
            const std::string path = dir ? p.substr(0, p.size() - 1) : p;
            const std::size_t slash = path.rfind('/');
            const std::string parent = slash == std::string::npos ? "" : path.substr(0, slash);
            // For a top-level name, slash is npos and npos + 1 wraps to 0, so substr keeps the
            // whole path as the name.
            children_[parent].push_back({path.substr(slash + 1), dir});
        }
    }

    // The root is level 1. With depth d, only directories seen at a level below d are entered, and
    // depth 0 enters every level.
    std::string listing()
    {
        std::string out;
        list("", 1, out);
        return out;
    }

  private:
    struct Child {
        std::string name;
        bool dir;
    };
    // held is the text the slot sorts on and prints from. A directory is held as "[name]", so a
    // file literally named "[q]" meets directory "q" under the same text.
    struct Slot {
        std::string held;
        bool ghost;
        bool dir; // a ghost's directory, or an item that is a directory
    };
    // Lowers only A to Z. Since the lowered form has no capitals, '[' (0x5B) sorts before every
    // letter: "[q]" comes before "zeta.txt", so bracketed names precede files whose names start
    // with a letter.
    static std::string lowered(std::string t)
    {
        std::transform(t.begin(), t.end(), t.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        return t;
    }
    // Slots whose lowered forms are equal fall back to raw bytes, so "[B]" comes before "[b]"
    // because capitals have lower byte values. Slots with identical held text compare equal, which
    // leaves stable_sort to keep their input order.
    static bool before(const Slot &a, const Slot &b)
    {
        const std::string la = lowered(a.held);
        const std::string lb = lowered(b.held);
        return la != lb ? la < lb : a.held < b.held;
    }
    // Drops dot names when hidden is off, then any name an exclude pattern matches. It runs before
    // the mask and for directories as well as files, so an excluded directory is neither listed
    // nor entered.
    bool left(const std::string &name) const
    {
        if (!s_.hidden && name.starts_with('.')) {
            return true;
        }
        for (std::size_t p = 0; p < exclude_.patternCount(); ++p) {
            if (exclude_.matches(p, name)) {
                return true;
            }
        }
        return false;
    }
    void list(const std::string &path, unsigned level, std::string &out)
    {
        std::vector<Slot> items;
        std::vector<Slot> entered;
        // Patterns are the outer loop, so a child accepted by two patterns yields two items,
        // grouped by pattern before sorting. TwoPatternsListADirectoryTwice relies on this.
        for (std::size_t p = 0; p < mask_.patternCount(); ++p) {
            for (const Child &c : children_[path]) {
                if (!left(c.name) && mask_.matches(p, c.name)) {
                    items.push_back({c.dir ? "[" + c.name + "]" : c.name, false, c.dir});
                }
            }
        }
        // Entering ignores the mask. A directory the mask rejects is still walked and only loses
        // its own line. For example, with depth 2 the root's subdirectories (level 1) are entered,
        // but theirs are not.
        for (const Child &c : children_[path]) {
            if (c.dir && !left(c.name) && (s_.depth == 0 || level < s_.depth)) {
                entered.push_back({"[" + c.name + "]", true, true});
            }
        }
        // A ghost is added only when no item already holds the bracketed name, so each entered
        // directory has a place in the order even when it is not listed.
        std::vector<Slot> merged = items;
        for (const Slot &e : entered) {
            if (std::none_of(items.begin(), items.end(),
                             [&](const Slot &i) { return i.held == e.held; })) {
                merged.push_back(e);
            }
        }
        // stable_sort keeps pattern order among equal slots. For example, a directory matched by
        // both "*" and "a*" keeps both items adjacent.
        std::stable_sort(merged.begin(), merged.end(), before);
        const std::string prefix = path.empty() ? "" : path + "/";
        std::vector<std::string> done;
        for (const Slot &slot : merged) {
            // Any listed slot whose text is bracketed writes a directory line, including a file
            // named "[q]", which prints as directory "q".
            const bool bracketed =
                slot.held.size() >= 2 && slot.held.front() == '[' && slot.held.back() == ']';
            if (!slot.ghost && bracketed && !s_.dontListDirs) {
                out += s_.dirPrefix + prefix + slot.held.substr(1, slot.held.size() - 2) +
                       s_.dirPostfix;
            }
            // A slot descends only if its name belongs to an entered directory, it is the first
            // slot with that name (done), and it is a directory or a ghost. In CaseFoldedSiblings,
            // directory "b" and file "[b]" share "[b]": the directory's slot is first and enters,
            // and the file's slot writes a line but never descends.
            const bool enters = std::any_of(entered.begin(), entered.end(),
                                            [&](const Slot &e) { return e.held == slot.held; }) &&
                                std::find(done.begin(), done.end(), slot.held) == done.end() &&
                                (slot.ghost || slot.dir);
            if (enters) {
                done.push_back(slot.held);
                // The subtree is written right after this slot and before later siblings; this is
                // the depth-first order the walk must reproduce.
                list(prefix + slot.held.substr(1, slot.held.size() - 2), level + 1, out);
            }
        }
        // Files follow every directory slot and subtree of this directory. Bracketed items are
        // skipped here because they already wrote directory lines above.
        std::vector<Slot> sortedItems = items;
        std::stable_sort(sortedItems.begin(), sortedItems.end(), before);
        for (const Slot &slot : sortedItems) {
            if (slot.held.size() >= 2 && slot.held.front() == '[' && slot.held.back() == ']') {
                continue;
            }
            // hideExtension cuts at the first dot, so "Zeta.TXT" shows "Zeta" and a name with no
            // dot shows as empty. The <#> marker for "x" in MarkersGiveThePlaceInTheTree also
            // comes out empty.
            const std::size_t dot = slot.held.find('.');
            const std::string shown = !s_.hideExtension          ? slot.held
                                      : dot == std::string::npos ? std::string()
                                                                 : slot.held.substr(0, dot);
            out += s_.filePrefix + prefix + shown + s_.filePostfix;
        }
    }

    const ListingSettings &s_;
    Mask mask_;
    Mask exclude_;
    std::map<std::string, std::vector<Child>> children_;
};

// "D:" and "F:" with newline postfixes make each line show its kind and path. dontListDirs is off
// so directory lines appear, and depth 0 walks the whole tree.
ListingSettings basic()
{
    ListingSettings s = ListingSettings::startup();
    s.dirPrefix = "D:";
    s.dirPostfix = "\n";
    s.filePrefix = "F:";
    s.filePostfix = "\n";
    s.dontListDirs = false;
    s.depth = 0;
    return s;
}

// Covers names that differ only in case (Beta.txt and beta.txt, a and B), a hidden directory and
// hidden file, a file named like a bracketed directory, an empty directory, a file with no
// extension, and three levels of nesting under a.
const Tree kTree = {"a/",
                    "a/x.txt",
                    "a/b/",
                    "a/b/README",
                    "a/b/c/",
                    "a/b/c/deep.txt",
                    "B/",
                    "B/y",
                    "f1",
                    ".h/",
                    ".h/z",
                    ".dot",
                    "[q]",
                    "Zeta.TXT",
                    "alpha/",
                    "alpha/Beta.txt",
                    "alpha/beta.txt",
                    "empty/"};

// name becomes the test's suffix. change edits basic() before both the walk and the model see the
// settings.
struct OrderCase {
    const char *name;
    Tree tree;
    std::function<void(ListingSettings &)> change;
};

class TreeOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TreeOrder, FollowsTheRules)
{
    const OrderCase &c = GetParam();
    TempDir dir;
    make(dir, c.tree);
    ListingSettings s = basic();
    c.change(s);
    // The real walk over the disk must give the same bytes as the model built from the Tree alone.
    EXPECT_EQ(buildTreeListing(dir.str(), s), Model(c.tree, s).listing());
}

INSTANTIATE_TEST_SUITE_P(
    Trees, TreeOrder,
    ::testing::Values(
        OrderCase{"WholeTree", kTree, [](ListingSettings &) {}},
        OrderCase{"DepthTwo", kTree, [](ListingSettings &s) { s.depth = 2; }},
        OrderCase{"DepthThree", kTree, [](ListingSettings &s) { s.depth = 3; }},
        OrderCase{"DontListDirs", kTree, [](ListingSettings &s) { s.dontListDirs = true; }},
        OrderCase{"MaskMissesTheDirectories", kTree,
                  [](ListingSettings &s) {
                      // No directory name in kTree matches "*.txt", so every directory stands only
                      // as a ghost: none writes a line, but the walk still goes into each to list
                      // its .txt files.
                      s.useFilter = true;
                      s.filterText = "*.txt";
                  }},
        OrderCase{"TwoPatternsListADirectoryTwice", kTree,
                  [](ListingSettings &s) {
                      s.useFilter = true;
                      // "a" and "alpha" match both "*" and "a*". Each writes its directory line
                      // twice but is walked only once.
                      s.filterText = "*;a*";
                  }},
        OrderCase{"Exclude", kTree, [](ListingSettings &s) { s.exclude = "B;*.TXT"; }},
        OrderCase{"ExcludeAtDepthOne", kTree,
                  [](ListingSettings &s) {
                      // With depth 1, no subdirectory is entered. "a*" drops a and alpha, and "f?"
                      // drops f1.
                      s.exclude = "a*;f?";
                      s.depth = 1;
                  }},
        OrderCase{"NoHidden", kTree, [](ListingSettings &s) { s.hidden = false; }},
        OrderCase{"HideExtension", kTree, [](ListingSettings &s) { s.hideExtension = true; }},
        OrderCase{"CaseFoldedSiblings", Tree{"b/", "b/1", "B/", "B/2", "A/", "A/3", "a", "[b]"},
                  [](ListingSettings &) {}},
        OrderCase{"OnlyDirectories", Tree{"x/", "x/y/", "x/y/z/", "w/"},
                  [](ListingSettings &s) { s.dontListDirs = true; }}),
    [](const ::testing::TestParamInfo<OrderCase> &p) { return std::string(p.param.name); });

// The tree listing is used with the startup depth unchanged. For each of four setting sets it must
// equal the single-directory listing of the entries EntryList reads through the same mask.
TEST(TreeListing, DepthOneIsTheSingleListingByteForByte)
{
    TempDir dir;
    make(dir, kTree);
    // The four sets are the startup defaults, advanced mode, a two-pattern filter whose second
    // pattern takes bracketed names, and directory lines with hidden extensions.
    std::vector<ListingSettings> all(4, ListingSettings::startup());
    all[1].advanced = true;
    all[2].useFilter = true;
    all[2].filterText = "*.txt;[*";
    all[3].dontListDirs = false;
    all[3].hideExtension = true;
    for (const ListingSettings &s : all) {
        const auto entries = lexfold::platform::EntryList::read(dir.str(), Mask(s.mask()));
        EXPECT_EQ(buildTreeListing(dir.str(), s), lexfold::listing::buildListing(entries, s));
    }
}

// <#depth> counts from 1, and <#indent> adds two spaces per level below the first. <#path> and
// <#name> write "&" as "&amp;". <#urlpath> percent-encodes spaces, "&" and non-ASCII bytes. <#>
// and <#.#> are written unescaped. For a name with no dot such as "x", <#> is empty and <#.#> is
// ".x". Subdirectory "in" precedes the file beside it.
TEST(TreeListing, MarkersGiveThePlaceInTheTree)
{
    TempDir dir;
    make(dir, Tree{"sp ace/", "sp ace/\xC3\xA4&b.txt", "sp ace/in/", "sp ace/in/x", "top.c"});
    ListingSettings s = ListingSettings::startup();
    s.advanced = true;
    s.depth = 0;
    s.dirTemplate = "<#indent><#depth>|<#path>|<#urlpath>|<#>\n";
    s.fileTemplate = "<#indent><#depth>|<#path>|<#urlpath>|<#>|<#.#>|<#name>\n";
    EXPECT_EQ(buildTreeListing(dir.str(), s),
              "1|sp ace|sp%20ace|sp ace\n"
              "  2|sp ace/in|sp%20ace/in|in\n"
              "    3|sp ace/in/x|sp%20ace/in/x||.x|x\n"
              "  2|sp ace/\xC3\xA4&amp;b.txt|sp%20ace/%C3%A4%26b.txt|\xC3\xA4&b|\xC3\xA4&b.txt|"
              "\xC3\xA4&amp;b.txt\n"
              "1|top.c|top.c|top|top.c|top.c\n");
}

// The sink is called once per piece. With a final argument of 8, the text must arrive in more than
// five pieces, and joined they must equal the whole-string result.
TEST(TreeListing, PiecesMakeTheSameText)
{
    TempDir dir;
    make(dir, kTree);
    ListingSettings s = basic();
    std::string pieces;
    std::size_t count = 0;
    lexfold::platform::writeTreeListing(
        dir.str(), s,
        [&](std::string_view piece) {
            pieces.append(piece);
            ++count;
        },
        {}, 8);
    EXPECT_EQ(pieces, buildTreeListing(dir.str(), s));
    EXPECT_GT(count, 5U);
}

} // namespace
