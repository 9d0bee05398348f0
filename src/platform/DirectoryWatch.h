// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FileDescriptor.h"

#include <string>

namespace lexfold::platform {

// Tells when entries of one directory appear, vanish or are renamed, and when the directory
// itself goes. Only those events are asked for: a watch that also asked for changes inside the
// files would make the system mark every entry of the directory, which for a million entries
// costs more than the reading.
class DirectoryWatch {
  public:
    DirectoryWatch();

    // The descriptor to wait on for readability; -1 when the system has no watches to give.
    int descriptor() const { return inotify_.get(); }

    // Watches `directory` instead of the one before. False when it cannot be watched.
    bool watch(const std::string &directory);
    void stop();
    bool watching() const { return watch_ >= 0; }

    // Reads what is waiting; true when the entries changed or the directory went, which a
    // reading then tells apart.
    bool take();

  private:
    FileDescriptor inotify_;
    int watch_ = -1;
};

} // namespace lexfold::platform
