// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SafeWrite.h"

#include "platform/FileDescriptor.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lexfold::platform {

namespace {

constexpr const char *kWriteError = "Stream write error";
// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
constexpr std::array kEndingSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM};

WriteError cannotCreate(const std::string &path)
{
    return WriteError("Cannot create file " + path);
}

// The temporary file that an ending signal removes. The handler may run on any thread: the flag is
// set only once the name is whole, and cleared before the name changes again.
char g_temporary[PATH_MAX];
std::atomic<bool> g_haveTemporary{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the flag");

extern "C" void removeTemporaryAndEnd(int number)
{
    if (g_haveTemporary.load(std::memory_order_acquire)) {
        ::unlink(g_temporary);
    }
    // The handler stands in only for the default action, so that action ends the program once
    // the handler returns and the signal is let through again.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

sigset_t endingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : kEndingSignals) {
        sigaddset(&set, s);
    }
    return set;
}

// Holds the ending signals back for its lifetime; one that comes meanwhile is handled after.
class SignalsHeld {
  public:
    SignalsHeld()
    {
        const sigset_t set = endingSignals();
        ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

  private:
    sigset_t previous_{};
};

// For as long as a write lasts: SIGXFSZ makes write() fail with EFBIG instead of ending the
// program, and the ending signals clean up first. Only signals still at their default action are
// changed, so one that the program or its parent ignores or handles stays as it was.
class WriteSignals {
  public:
    WriteSignals()
    {
        struct sigaction cleanup {};
        cleanup.sa_handler = removeTemporaryAndEnd;
        cleanup.sa_mask = endingSignals();
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            changed_[i] = replaceDefault(kEndingSignals[i], cleanup, previous_[i]);
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sizeChanged_ = replaceDefault(SIGXFSZ, ignore, sizePrevious_);
    }
    WriteSignals(const WriteSignals &) = delete;
    WriteSignals &operator=(const WriteSignals &) = delete;
    ~WriteSignals()
    {
        if (sizeChanged_) {
            ::sigaction(SIGXFSZ, &sizePrevious_, nullptr);
        }
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            if (changed_[i]) {
                ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
            }
        }
    }

  private:
    static bool replaceDefault(int signal, const struct sigaction &with, struct sigaction &previous)
    {
        if (::sigaction(signal, nullptr, &previous) != 0 || (previous.sa_flags & SA_SIGINFO) != 0 ||
            previous.sa_handler != SIG_DFL) {
            return false;
        }
        return ::sigaction(signal, &with, nullptr) == 0;
    }

    std::array<struct sigaction, kEndingSignals.size()> previous_{};
    std::array<bool, kEndingSignals.size()> changed_{};
    struct sigaction sizePrevious_ {};
    bool sizeChanged_ = false;
};

// The file beside the target that takes the bytes. It is removed unless it replaced the target,
// also when an ending signal comes first.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string pattern) : name_(std::move(pattern))
    {
        if (name_.size() >= sizeof g_temporary) {
            return;
        }
        SignalsHeld held;
        fd_ = FileDescriptor(::mkstemp(name_.data()));
        if (fd_.valid()) {
            std::memcpy(g_temporary, name_.c_str(), name_.size() + 1);
            g_haveTemporary.store(true, std::memory_order_release);
            owned_ = true;
        }
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        fd_.close();
        if (owned_) {
            SignalsHeld held;
            ::unlink(name_.c_str());
            g_haveTemporary.store(false, std::memory_order_release);
        }
    }

    int fd() const { return fd_.get(); }
    bool valid() const { return fd_.valid(); }
    bool close() { return fd_.close(); }

    bool replace(const std::string &target)
    {
        SignalsHeld held;
        if (::rename(name_.c_str(), target.c_str()) != 0) {
            return false;
        }
        g_haveTemporary.store(false, std::memory_order_release);
        owned_ = false;
        return true;
    }

  private:
    std::string name_;
    FileDescriptor fd_;
    bool owned_ = false;
};

// Follows the symbolic links of the last component by name, the way the kernel would, so that
// a dangling link still names the file it points to. False when the links nest too deep.
bool followLinks(std::string &path)
{
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return true;
        }
        std::array<char, PATH_MAX> link{};
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) {
            return false;
        }
        const std::string to(link.data(), static_cast<std::size_t>(n));
        if (to.front() == '/') {
            path = to;
        } else {
            path.erase(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
            path += to;
        }
    }
    return false;
}

// The target's own name with the six characters that mkstemp fills, shortened where needed so
// that it stays a name the file system accepts.
std::string temporaryPattern(const std::string &target)
{
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string name = target.substr(directory.size());
    long longest = ::pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
    if (longest <= 0) {
        longest = NAME_MAX;
    }
    constexpr std::size_t kSuffix = 7; // ".XXXXXX"
    const std::size_t room = static_cast<std::size_t>(longest) - kSuffix;
    if (name.size() > room) {
        name.resize(room);
    }
    return directory + name + ".XXXXXX";
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void writeWhole(int fd, const std::string &bytes)
{
    if (!writeAll(fd, bytes)) {
        throw WriteError(kWriteError);
    }
}

// What a shell's `>` does to something that is not a regular file: open it and write. Nothing is
// flushed to a disk, there is none behind a FIFO or a device.
void writeInto(const std::string &path, const std::string &bytes)
{
    int raw = -1;
    do {
        raw = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    } while (raw < 0 && errno == EINTR);
    FileDescriptor fd(raw);
    if (!fd.valid()) {
        throw cannotCreate(path);
    }
    writeWhole(fd.get(), bytes);
    if (!fd.close()) {
        throw WriteError(kWriteError);
    }
}

} // namespace

void writeFileSafely(const std::string &path, const std::string &bytes)
{
    const WriteSignals signals;
    struct stat named {};
    const bool exists = ::stat(path.c_str(), &named) == 0;
    if ((!exists && errno != ENOENT) || (exists && S_ISDIR(named.st_mode))) {
        throw cannotCreate(path);
    }
    std::string target = path;
    if (!followLinks(target)) {
        throw cannotCreate(path);
    }
    struct stat found {};
    const bool sameFile = exists && ::lstat(target.c_str(), &found) == 0 &&
                          found.st_dev == named.st_dev && found.st_ino == named.st_ino;
    // A link that the kernel alone can follow, such as /dev/stdout through /proc, is written into
    // like a FIFO: no name of ours reaches what it stands for.
    if (exists && (!S_ISREG(named.st_mode) || !sameFile)) {
        writeInto(path, bytes);
        return;
    }

    TemporaryFile temp(temporaryPattern(target));
    if (!temp.valid()) {
        throw cannotCreate(path);
    }
    mode_t mode = newFileMode();
    if (exists) {
        mode = named.st_mode & 07777;
        // Before the mode: a change of owner clears the set-user-ID and set-group-ID bits.
        if (::fchown(temp.fd(), named.st_uid, named.st_gid) != 0 &&
            ::fchown(temp.fd(), static_cast<uid_t>(-1), named.st_gid) != 0) {
            // A writer who may give the file neither owner nor group makes it its own, as it
            // would any new file.
        }
    }
    if (::fchmod(temp.fd(), mode) != 0) {
        throw cannotCreate(path);
    }
    writeWhole(temp.fd(), bytes);
    if (::fsync(temp.fd()) != 0 || !temp.close()) {
        throw WriteError(kWriteError);
    }
    if (!temp.replace(target)) {
        throw cannotCreate(path);
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace lexfold::platform
