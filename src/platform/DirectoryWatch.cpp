// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DirectoryWatch.h"

#include <array>
#include <cstring>
#include <sys/inotify.h>

namespace lexfold::platform {

// The descriptor is nonblocking, so take() can read until nothing is left and then return instead
// of waiting. When the system gives no descriptor, it stays invalid and watch() returns false.
DirectoryWatch::DirectoryWatch() : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

bool DirectoryWatch::watch(const std::string &directory)
{
    // The earlier watch is removed first, so a failed call leaves nothing watched rather than the
    // old directory.
    stop();
    if (!inotify_.valid()) {
        return false;
    }
    watch_ = ::inotify_add_watch(inotify_.get(), directory.c_str(),
                                 IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    // A failed inotify_add_watch stores -1 here, so watching() then reports false.
    return watch_ >= 0;
}

void DirectoryWatch::stop()
{
    if (watch_ >= 0) {
        ::inotify_rm_watch(inotify_.get(), watch_);
        watch_ = -1;
    }
}

bool DirectoryWatch::take()
{
    bool changed = false;
    alignas(inotify_event) std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t n = ::read(inotify_.get(), buffer.data(), buffer.size());
        // On a nonblocking descriptor an empty queue makes read return -1, which ends the loop
        // with what was seen so far.
        if (n <= 0) {
            return changed;
        }
        for (ssize_t at = 0; at < n;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            // Each record is the fixed header followed by `len` bytes of name, so the next record
            // starts after both.
            at += static_cast<ssize_t>(sizeof event + event.len);
            // Events of a directory watched before are left over.
            changed = changed || event.wd == watch_;
        }
    }
}

} // namespace lexfold::platform
