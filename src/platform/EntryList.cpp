#include "platform/EntryList.h"

#include "platform/CaseFold.h"
#include "platform/FileDescriptor.h"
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

namespace {

// A folded key: stored bytes, or a name's own bytes read with ASCII capitals lowered. Most
// names are ASCII, and for them the key is never written out.
struct KeyView {
    std::string_view bytes;
    bool lower;
    unsigned char at(std::size_t i) const
    {
        const auto b = static_cast<unsigned char>(bytes[i]);
        return lower && b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + 32) : b;
    }
};

// Eight bytes of a key from `from` on, as a number that orders as the bytes do. Keys hold no
// zero byte, so the zero padding of a short key orders it first, as it should.
std::uint64_t wordOf(KeyView key, std::size_t from)
{
    std::uint64_t p = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        p = (p << 8) | (i < key.bytes.size() ? key.at(i) : 0u);
    }
    return p;
}

// The two keys compared from byte `from` on, as their bytes order.
int compareFrom(KeyView x, KeyView y, std::size_t from)
{
    const std::size_t nx = x.bytes.size();
    const std::size_t ny = y.bytes.size();
    if (!x.lower && !y.lower) {
        return x.bytes.substr(std::min(from, nx)).compare(y.bytes.substr(std::min(from, ny)));
    }
    for (std::size_t i = from; i < nx && i < ny; ++i) {
        const unsigned char a = x.at(i);
        const unsigned char b = y.at(i);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return nx == ny ? 0 : (nx < ny ? -1 : 1);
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

// One reading of a directory: every entry as held with its folded key, before any mask.
// Keys are kept apart only where folding changes the name; most names are their own key.
class DirectoryReading {
  public:
    void read(const std::string &directory, bool directoriesOnly);
    void add(const std::string &directory, std::string_view name, bool isDirectory);
    EntryList select(const Mask &mask) const;
    std::size_t size() const { return items_.size(); }
    bool isDirectory(std::size_t i) const { return items_[i].directory; }
    std::string_view held(std::size_t i) const
    {
        return {names_.data() + items_[i].offset, items_[i].length};
    }
    // The bare name: a directory without its brackets.
    std::string_view name(std::size_t i) const
    {
        const std::string_view h = held(i);
        return items_[i].directory ? h.substr(1, h.size() - 2) : h;
    }
    // Orders indices as the list is ordered.
    void sort(std::vector<std::uint32_t> &order) const;
    void dropRepeats(std::vector<std::uint32_t> &order) const;
    std::vector<std::string> subdirectories() const;
    // The entries at `order`, one after another.
    void fill(EntryList &list, const std::vector<std::uint32_t> &order) const;

  private:
    // How an item's folded key is had: it is the name itself, the name with ASCII capitals
    // lowered (read so on the fly), or stored right after the name behind its two-byte length.
    enum class Key : unsigned char { Own, Lowered, Stored };
    struct Item {
        std::uint32_t offset;
        std::uint16_t length;
        bool directory;
        Key key;
    };
    static_assert(sizeof(Item) == 8);
    KeyView key(std::size_t i) const
    {
        const Item &item = items_[i];
        if (item.key == Key::Stored) {
            const char *at = names_.data() + item.offset + item.length;
            const auto size = static_cast<std::size_t>(static_cast<unsigned char>(at[0]) |
                                                       static_cast<unsigned char>(at[1]) << 8);
            return {std::string_view(at + 2, size), false};
        }
        return {held(i), item.key == Key::Lowered};
    }

    std::string names_;
    std::vector<Item> items_;
    std::string folded_;
};

void DirectoryReading::add(const std::string &directory, std::string_view name, bool isDirectory)
{
    if (names_.size() + 5 * name.size() + 8 > 0xFFFFFFFFu) {
        throw PlatformError("Cannot read directory " + directory + ": " + std::strerror(EOVERFLOW));
    }
    Item item{};
    item.offset = static_cast<std::uint32_t>(names_.size());
    if (isDirectory) {
        names_.push_back('[');
        names_.append(name);
        names_.push_back(']');
    } else {
        names_.append(name);
    }
    item.length = static_cast<std::uint16_t>(names_.size() - item.offset);
    item.directory = isDirectory;
    const std::string_view h(names_.data() + item.offset, item.length);
    item.key = foldsToItself(h) ? Key::Own : isAscii(h) ? Key::Lowered : Key::Stored;
    if (item.key == Key::Stored) {
        // Folded apart first: appending to names_ may move the name that is being folded.
        folded_.clear();
        appendFoldedKey(folded_, h);
        names_.push_back(static_cast<char>(folded_.size() & 0xFF));
        names_.push_back(static_cast<char>(folded_.size() >> 8));
        names_.append(folded_);
    }
    items_.push_back(item);
}

void DirectoryReading::sort(std::vector<std::uint32_t> &order) const
{
    std::vector<Sortable> work(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const KeyView k = key(order[i]);
        work[i] = {wordOf(k, 0), wordOf(k, 8), order[i]};
    }
    auto less = [this](const Sortable &a, const Sortable &b) {
        if (a.high != b.high) {
            return a.high < b.high;
        }
        if (a.low != b.low) {
            return a.low < b.low;
        }
        const int c = compareFrom(key(a.index), key(b.index), kPrefix);
        if (c != 0) {
            return c < 0;
        }
        const int d = held(a.index).compare(held(b.index));
        return d != 0 ? d < 0 : a.index < b.index;
    };
    if (work.size() >= kParallelSortFrom) {
        // Two halves on two cores, then one merge.
        const auto middle = work.begin() + static_cast<std::ptrdiff_t>(work.size() / 2);
        std::thread helper([&] { std::sort(work.begin(), middle, less); });
        std::sort(middle, work.end(), less);
        helper.join();
        // The merge writes the indices straight out: no second copy of the work.
        auto a = work.begin();
        auto b = middle;
        std::size_t k = 0;
        while (a != middle && b != work.end()) {
            order[k++] = less(*b, *a) ? (b++)->index : (a++)->index;
        }
        for (; a != middle; ++a) {
            order[k++] = a->index;
        }
        for (; b != work.end(); ++b) {
            order[k++] = b->index;
        }
        return;
    }
    std::sort(work.begin(), work.end(), less);
    for (std::size_t i = 0; i < work.size(); ++i) {
        order[i] = work[i].index;
    }
}

void DirectoryReading::read(const std::string &directory, bool directoriesOnly)
{
    const FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int fd = dir.get();
    if (fd < 0) {
        fail(directory, errno);
    }
    // Each chunk of records is taken in as it comes, so only one chunk is held at a time. The
    // directory's size bounds what its names take; reserving that much costs address space
    // only, since pages that are never written are never touched.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        const auto bound = static_cast<std::size_t>(st.st_size);
        names_.reserve(std::min<std::size_t>(bound, 0xFFFFFFFFu));
        items_.reserve(bound / 16);
    }
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
    for (;;) {
        const ssize_t n = ::getdents64(fd, chunk.get(), kChunk);
        if (n < 0) {
            fail(directory, errno);
        }
        if (n == 0) {
            break;
        }
        for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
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
            add(directory, name, kind == Kind::Directory);
        }
    }
}

std::vector<std::string> DirectoryReading::subdirectories() const
{
    std::vector<std::uint32_t> dirs;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::string_view e = held(i);
        if (items_[i].directory && e != "[.]" && e != "[..]") {
            dirs.push_back(static_cast<std::uint32_t>(i));
        }
    }
    sort(dirs);
    dropRepeats(dirs);
    std::vector<std::string> names;
    names.reserve(dirs.size());
    for (std::uint32_t i : dirs) {
        names.emplace_back(name(i));
    }
    return names;
}

void DirectoryReading::dropRepeats(std::vector<std::uint32_t> &order) const
{
    // A directory that changes while it is read can hand over one name twice (a file removed
    // and made again behind the reading's position). Sorted, such copies stand together after
    // the first; a name that two patterns matched repeats the same item and stays.
    // A file held as "[x]" and the directory "x" are two entries, so the kind is compared too.
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::size_t kept = 0;
    std::uint32_t run = kNone;                 // an item of the current run of equal names
    std::uint32_t firstOf[2] = {kNone, kNone}; // the run's first file and first directory
    for (const std::uint32_t i : order) {
        if (run == kNone || items_[i].length != items_[run].length || held(i) != held(run)) {
            run = i;
            firstOf[0] = firstOf[1] = kNone;
        }
        std::uint32_t &first = firstOf[items_[i].directory ? 1 : 0];
        if (first == kNone) {
            first = i;
        } else if (first != i) {
            continue;
        }
        order[kept++] = i;
    }
    order.resize(kept);
}

void DirectoryReading::fill(EntryList &list, const std::vector<std::uint32_t> &order) const
{
    const std::size_t n = order.size();
    list.starts_.resize(n + 1);
    list.starts_[0] = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (list.starts_[k] > 0xFFFFFFFFu - items_[order[k]].length) {
            throw PlatformError("Cannot read directory: " + std::string(std::strerror(EOVERFLOW)));
        }
        list.starts_[k + 1] = list.starts_[k] + items_[order[k]].length;
    }
    list.text_.resize(list.starts_[n]);
    list.directories_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        list.directories_[k] = items_[order[k]].directory;
    }
    // Gathering the names in their new order is random reading; two cores share it.
    auto gather = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            const Item &item = items_[order[k]];
            std::memcpy(list.text_.data() + list.starts_[k], names_.data() + item.offset,
                        item.length);
        }
    };
    if (n >= kParallelSortFrom) {
        std::thread helper(gather, 0, n / 2);
        gather(n / 2, n);
        helper.join();
    } else {
        gather(0, n);
    }
}

EntryList DirectoryReading::select(const Mask &mask) const
{
    std::vector<std::uint32_t> order;
    order.reserve(size());
    for (std::size_t p = 0; p < mask.patternCount(); ++p) {
        const bool all = mask.matchesEverything(p);
        for (std::size_t i = 0; i < size(); ++i) {
            if (all || mask.matches(p, name(i))) {
                order.push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
    sort(order);
    dropRepeats(order);
    EntryList list;
    list.subdirectories_ = subdirectories();
    fill(list, order);
    return list;
}

EntryList EntryList::read(const std::string &directory, const Mask &mask)
{
    DirectoryReading reading;
    reading.read(directory, false);
    return reading.select(mask);
}

EntryList EntryList::of(const std::vector<std::pair<std::string, bool>> &entries, const Mask &mask)
{
    DirectoryReading reading;
    for (const auto &[name, isDirectory] : entries) {
        reading.add("(list)", name, isDirectory);
    }
    return reading.select(mask);
}

std::vector<listing::EntryDetails> EntryList::details(const std::string &directory) const
{
    const std::size_t n = count();
    std::vector<listing::EntryDetails> out(n);
    const FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        return out; // nothing is known: every value stays empty
    }
    auto stat = [&](std::size_t from, std::size_t to) {
        std::string name;
        for (std::size_t i = from; i < to; ++i) {
            name.assign(this->name(i));
            struct stat st {};
            if (::fstatat(dir.get(), name.c_str(), &st, 0) == 0) {
                out[i] = {true, static_cast<std::uint64_t>(st.st_size),
                          static_cast<std::int64_t>(st.st_mtime)};
            }
        }
    };
    if (n >= kParallelSortFrom) {
        std::thread helper(stat, 0, n / 2);
        stat(n / 2, n);
        helper.join();
    } else {
        stat(0, n);
    }
    return out;
}

std::vector<std::string> EntryList::subdirectories(const std::string &directory)
{
    DirectoryReading reading;
    reading.read(directory, true);
    return reading.subdirectories();
}

} // namespace lexfold::platform
