// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/EntryTemplate.h"
#include "listing/ListingSettings.h"
#include "platform/EntryList.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lexfold::platform {

// What a walk reads of a tree.
struct WalkOptions {
    std::string mask = listing::kAllFilesMask; // the entries listed at every level
    unsigned depth = 1;                        // levels read; 0 for all
    std::string exclude;                       // left out, and not entered
    bool hidden = true;                        // names beginning with "." listed and entered
    bool followLinks = false;                  // links to directories entered
    bool oneFileSystem = false;                // only directories on the root's file system
    bool details = false;                      // sizes and times read with the entries

    static WalkOptions of(const listing::ListingSettings &settings);
};

// A caller's hold on a walk from another thread: `cancel` is looked at before every directory
// and while a large one is read; `progress` hears how many entries have been read so far, and
// `entered` the path (from the root, "" for the root) of each directory as it is handed over.
struct WalkControl {
    const std::atomic<bool> *cancel = nullptr;
    std::function<void(std::size_t entriesRead)> progress;
    std::function<void(std::string_view path)> entered;
};

// One directory of the tree.
struct TreeDirectory {
    std::string_view path; // from the root, parts joined by "/"; "" for the root
    std::string_view name; // its own name; "" for the root
    unsigned depth;        // the level of its entries: 1 for the root's
    std::shared_ptr<const EntryList> entries;
    std::shared_ptr<const std::vector<listing::EntryDetails>> details; // null unless asked for
    std::size_t place; // where it stands in its parent's entries (EntryList::places)
};

// A directory that was listed but not entered: it could not be read, or it leads back to a
// directory on the way to it. `message` is "Cannot read directory PATH: REASON".
struct TreeError {
    std::string path;
    int error;
    std::string message;
};

class TreeVisitor {
  public:
    virtual ~TreeVisitor() = default;
    virtual void directory(const TreeDirectory &directory) = 0;
    virtual void error(const TreeError &error) = 0;
};

// Walks the tree below `root`, handing the visitor every directory in the order a tree listing
// writes them: a directory before everything below it, and subdirectories in their parent's
// order. The visitor is called on the calling thread. Returns false when cancelled; throws
// PlatformError when the root itself cannot be read.
bool walkTree(const std::string &root, const WalkOptions &options, TreeVisitor &visitor,
              const WalkControl &control = {});

} // namespace lexfold::platform
