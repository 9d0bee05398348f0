#include "platform/EntryList.h"

#include "platform/CaseFold.h"
#include "platform/Mask.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace lexfold::platform {

namespace {

[[noreturn]] void fail(const std::string &directory, int error)
{
    throw PlatformError("Cannot read directory " + directory + ": " + std::strerror(error));
}

enum class Kind { Directory, Other, Vanished };

// d_type answers for most entries; only links and file systems that do not fill it in need a
// stat. A link counts as what it points to; a broken one is a plain entry.
Kind classify(int dirFd, const char *name, unsigned char type)
{
    if (type == DT_DIR) {
        return Kind::Directory;
    }
    if (type != DT_LNK && type != DT_UNKNOWN) {
        return Kind::Other;
    }
    struct stat st {};
    if (::fstatat(dirFd, name, &st, 0) == 0) {
        return S_ISDIR(st.st_mode) ? Kind::Directory : Kind::Other;
    }
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        return Kind::Other;
    }
    return Kind::Vanished;
}

} // namespace

std::string_view EntryList::entry(std::size_t index) const
{
    return held(items_[order_[index]]);
}

void EntryList::add(std::string_view name, bool directory)
{
    Item item{};
    item.offset = names_.size();
    if (directory) {
        names_.push_back('[');
        names_.append(name);
        names_.push_back(']');
    } else {
        names_.append(name);
    }
    item.length = static_cast<std::uint32_t>(names_.size() - item.offset);
    item.directory = directory;
    item.ownKey = foldsToItself(held(item));
    if (!item.ownKey) {
        item.keyOffset = keys_.size();
        appendFoldedKey(keys_, held(item));
        item.keyLength = static_cast<std::uint32_t>(keys_.size() - item.keyOffset);
    }
    items_.push_back(item);
}

namespace {

// Eight bytes of a key from `from` on, as a number that orders as the bytes do. Keys hold no
// zero byte, so the zero padding of a short key orders it first, as it should.
std::uint64_t wordOf(std::string_view key, std::size_t from)
{
    std::uint64_t p = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        p = (p << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    }
    return p;
}

// The first sixteen bytes of the key ride along, so that most comparisons never touch the key.
constexpr std::size_t kPrefix = 16;
struct Sortable {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t index;
};

constexpr std::size_t kParallelSortFrom = 50000;

} // namespace

void EntryList::sort(std::vector<std::uint32_t> &order) const
{
    std::vector<Sortable> work(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string_view k = key(items_[order[i]]);
        work[i] = {wordOf(k, 0), wordOf(k, 8), order[i]};
    }
    auto less = [this](const Sortable &a, const Sortable &b) {
        if (a.high != b.high) {
            return a.high < b.high;
        }
        if (a.low != b.low) {
            return a.low < b.low;
        }
        const Item &x = items_[a.index];
        const Item &y = items_[b.index];
        const std::string_view kx = key(x);
        const std::string_view ky = key(y);
        const int c = kx.substr(std::min(kPrefix, kx.size()))
                          .compare(ky.substr(std::min(kPrefix, ky.size())));
        if (c != 0) {
            return c < 0;
        }
        const int d = held(x).compare(held(y));
        return d != 0 ? d < 0 : a.index < b.index;
    };
    if (work.size() >= kParallelSortFrom) {
        // Two halves on two cores, then one merge.
        const auto middle = work.begin() + static_cast<std::ptrdiff_t>(work.size() / 2);
        std::thread helper([&] { std::sort(work.begin(), middle, less); });
        std::sort(middle, work.end(), less);
        helper.join();
        std::vector<Sortable> merged(work.size());
        std::merge(work.begin(), middle, middle, work.end(), merged.begin(), less);
        work.swap(merged);
    } else {
        std::sort(work.begin(), work.end(), less);
    }
    for (std::size_t i = 0; i < work.size(); ++i) {
        order[i] = work[i].index;
    }
}

void EntryList::readDirectory(const std::string &directory, bool directoriesOnly)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail(directory, errno);
    }
    // The raw records first, in large chunks: a few system calls, then one reservation.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::vector<std::pair<std::unique_ptr<char[]>, std::size_t>> chunks;
    std::size_t count = 0;
    std::size_t bytes = 0;
    for (;;) {
        auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
        const ssize_t n = ::getdents64(fd, chunk.get(), kChunk);
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            fail(directory, error);
        }
        if (n == 0) {
            break;
        }
        for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
            const auto *e = reinterpret_cast<const dirent64 *>(chunk.get() + at);
            ++count;
            bytes += std::strlen(e->d_name);
            at += e->d_reclen;
        }
        chunks.emplace_back(std::move(chunk), static_cast<std::size_t>(n));
    }
    names_.reserve(bytes + 2 * count);
    items_.reserve(count);
    for (const auto &[chunk, used] : chunks) {
        for (std::size_t at = 0; at < used;) {
            const auto *e = reinterpret_cast<const dirent64 *>(chunk.get() + at);
            at += e->d_reclen;
            const std::string_view name(e->d_name);
            if (directoriesOnly && e->d_type != DT_DIR && e->d_type != DT_LNK &&
                e->d_type != DT_UNKNOWN) {
                continue;
            }
            const Kind kind = classify(fd, e->d_name, e->d_type);
            if (kind == Kind::Vanished || (directoriesOnly && kind != Kind::Directory)) {
                continue;
            }
            add(name, kind == Kind::Directory);
        }
    }
    ::close(fd);
}

EntryList EntryList::read(const std::string &directory, const Mask &mask)
{
    EntryList list;
    list.readDirectory(directory, false);
    const std::size_t total = list.items_.size();
    list.order_.reserve(total);
    for (std::size_t p = 0; p < mask.patternCount(); ++p) {
        const bool all = mask.matchesEverything(p);
        for (std::size_t i = 0; i < total; ++i) {
            const Item &item = list.items_[i];
            std::string_view name = list.held(item);
            if (item.directory) {
                name = name.substr(1, name.size() - 2);
            }
            if (all || mask.matches(p, name)) {
                list.order_.push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
    list.sort(list.order_);
    return list;
}

std::vector<std::string> EntryList::subdirectories(const std::string &directory)
{
    EntryList list;
    list.readDirectory(directory, true);
    return list.subdirectories();
}

std::vector<std::string> EntryList::subdirectories() const
{
    std::vector<std::uint32_t> dirs;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::string_view e = held(items_[i]);
        if (items_[i].directory && e != "[.]" && e != "[..]") {
            dirs.push_back(static_cast<std::uint32_t>(i));
        }
    }
    sort(dirs);
    std::vector<std::string> names;
    names.reserve(dirs.size());
    for (std::uint32_t i : dirs) {
        const std::string_view e = held(items_[i]);
        names.emplace_back(e.substr(1, e.size() - 2));
    }
    return names;
}

} // namespace lexfold::platform
