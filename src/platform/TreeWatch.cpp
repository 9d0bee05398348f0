// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TreeWatch.h"

#include <array>
#include <cerrno>
#include <sys/inotify.h>

namespace lexfold::platform {

TreeWatch::TreeWatch() : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

void TreeWatch::add(const std::string &directory)
{
    if (!inotify_.valid() || missed_ > 0) {
        ++missed_;
        return;
    }
    const int watch = ::inotify_add_watch(inotify_.get(), directory.c_str(),
                                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                              IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (watch >= 0) {
        ++followed_;
    } else if (errno == ENOSPC || errno == ENOMEM) {
        ++missed_;
    }
}

bool TreeWatch::take()
{
    // Every event is of a followed directory: nothing else is watched on this descriptor.
    bool changed = false;
    alignas(inotify_event) std::array<char, 16384> buffer{};
    while (::read(inotify_.get(), buffer.data(), buffer.size()) > 0) {
        changed = true;
    }
    return changed;
}

} // namespace lexfold::platform
