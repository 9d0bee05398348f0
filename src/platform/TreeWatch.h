// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FileDescriptor.h"

#include <cstddef>
#include <string>

namespace lexfold::platform {

// Tells when entries appear, vanish or are renamed in any of the directories of a tree: one
// watch per directory, as DirectoryWatch asks for one, on a descriptor of its own. The system
// gives each user a limited number of watches; once it refuses one, no more are asked for and
// the directories after it are counted as not followed.
class TreeWatch {
  public:
    TreeWatch();

    // The descriptor to wait on for readability; -1 when the system has no watches to give.
    int descriptor() const { return inotify_.get(); }

    // Follows `directory` too. A directory that is gone or cannot be read is not counted either
    // way: the tree walk does not enter it.
    void add(const std::string &directory);

    std::size_t followed() const { return followed_; }
    // Directories left unfollowed because the system's limit was reached.
    std::size_t missed() const { return missed_; }

    // Reads what is waiting; true when something changed in a followed directory.
    bool take();

  private:
    FileDescriptor inotify_;
    std::size_t followed_ = 0;
    std::size_t missed_ = 0;
};

} // namespace lexfold::platform
