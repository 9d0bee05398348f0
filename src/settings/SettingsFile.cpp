// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsFile.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lexfold::settings {

using platform::FileDescriptor;

MemoryStream readSettingsFile(const std::string &path)
{
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer before the S_ISREG check turns
    // it away.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        throw StreamError(cannotOpenFile(path));
    }
    // The size is checked before any memory is taken, so an oversized file costs no allocation.
    if (static_cast<unsigned long long>(st.st_size) > kMaxSettingsFileSize) {
        throw StreamError(kOutOfMemory);
    }
    std::string bytes;
    // The stat size is only a first guess, because the loop below grows or trims the buffer to
    // what is actually read.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // The file may still grow or shrink while it is read; what is there at the end counts.
    for (;;) {
        if (got == bytes.size()) {
            // At the limit, one more byte is tried, and any byte at all means the file passed the
            // limit while it was being read.
            if (bytes.size() >= kMaxSettingsFileSize) {
                char probe;
                const ssize_t more = ::read(fd.get(), &probe, 1);
                if (more > 0) {
                    throw StreamError(kOutOfMemory);
                }
                break;
            }
            // Otherwise the buffer grows in 4096-byte steps, capped at the limit: a 10-byte file
            // that grows to 5000 bytes is read into 10, then 4106, then 8202 bytes.
            bytes.resize(std::min(kMaxSettingsFileSize, bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw StreamError(kReadError);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // Trims the unfilled tail left when the file shrank or ended inside the last step.
    bytes.resize(got);
    return MemoryStream(std::move(bytes));
}

} // namespace lexfold::settings
