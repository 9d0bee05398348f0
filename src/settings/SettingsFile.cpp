// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/SettingsFile.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lexfold::settings {

namespace {

using platform::FileDescriptor;

// Where the bytes finally go: the target of a symbolic link rather than the link.
std::string resolvedTarget(const std::string &path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (::realpath(path.c_str(), buf) != nullptr) {
            return buf;
        }
    }
    return path;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

MemoryStream readSettingsFile(const std::string &path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        throw StreamError(cannotOpenFile(path));
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxSettingsFileSize) {
        throw StreamError(kOutOfMemory);
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // The file may still grow or shrink while it is read; what is there at the end counts.
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() >= kMaxSettingsFileSize) {
                char probe;
                const ssize_t more = ::read(fd.get(), &probe, 1);
                if (more > 0) {
                    throw StreamError(kOutOfMemory);
                }
                break;
            }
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
    bytes.resize(got);
    return MemoryStream(std::move(bytes));
}

void writeFileSafely(const std::string &path, const std::string &bytes)
{
    const std::string target = resolvedTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        throw StreamError(cannotCreateFile(path));
    }
    std::string temp = target + ".XXXXXX";
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) {
        throw StreamError(cannotCreateFile(path));
    }
    auto fail = [&](const std::string &message) {
        fd.close();
        ::unlink(temp.c_str());
        throw StreamError(message);
    };
    const mode_t mode = exists ? (existing.st_mode & 07777) : newFileMode();
    if (::fchmod(fd.get(), mode) != 0) {
        fail(cannotCreateFile(path));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            fail(kWriteError);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0 || !fd.close()) {
        fail(kWriteError);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        fail(cannotCreateFile(path));
    }
}

} // namespace lexfold::settings
