// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DirectoryReading.h"

#include "platform/CaseFold.h"
#include "platform/FileDescriptor.h"
#include "platform/Mask.h"

#include <algorithm>
#include <cerrno>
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
    throw cannotReadDirectory(directory, error);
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

// From how many items the sort takes two cores. The fuzz build lowers it so that small inputs
// reach the parting of the items; the order is the same either way.
#ifndef LEXFOLD_TWO_CORE_SORT_FROM
#define LEXFOLD_TWO_CORE_SORT_FROM 50000
#endif
constexpr std::size_t kTwoCoreSortFrom = LEXFOLD_TWO_CORE_SORT_FROM;

} // namespace

void DirectoryReading::add(const std::string &directory, std::string_view name, bool isDirectory)
{
    if (names_.size() + 5 * name.size() + 8 > 0xFFFFFFFFu) {
        throw cannotReadDirectory(directory, EOVERFLOW);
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

// A sort by eight bytes of the key at a time: the items are sorted by the word they carry, and
// each run of equal words is sorted again by the next eight bytes, so that a comparison is one
// number and only the runs that need it read their names again. Names often share a long
// beginning ("photo_000…"), and a fixed prefix of any length would be spent on it.
bool DirectoryReading::sortFrom(Item *first, Item *last, std::size_t depth) const
{
    if (last - first < 2) {
        return false;
    }
    bool alike = false;
    const std::uint64_t word = first->word;
    if (std::any_of(first + 1, last, [word](const Item &x) { return x.word != word; })) {
        std::sort(first, last, [](const Item &a, const Item &b) { return a.word < b.word; });
    }
    for (Item *run = first; run != last;) {
        Item *end = run + 1;
        while (end != last && end->word == run->word) {
            ++end;
        }
        if (end - run > 1) {
            if (key(*run).bytes.size() < depth + 8) {
                // The words hold the end of the keys: the keys are alike.
                std::sort(run, end, [this](const Item &a, const Item &b) { return inOrder(a, b); });
                alike = true;
            } else {
                // The names lie scattered by now: each is asked for well before it is read.
                constexpr std::ptrdiff_t kAhead = 64;
                for (Item *x = run; x != end; ++x) {
                    if (end - x > kAhead) {
                        __builtin_prefetch(names_.data() + x[kAhead].offset);
                    }
                    x->word = wordOf(key(*x), depth + 8);
                }
                alike = sortFrom(run, end, depth + 8) || alike;
            }
        }
        run = end;
    }
    return alike;
}

bool DirectoryReading::sort(std::span<Item> items) const
{
    for (Item &x : items) {
        x.word = wordOf(key(x), 0);
    }
    if (items.size() < kTwoCoreSortFrom) {
        return sortFrom(items.data(), items.data() + items.size(), 0);
    }
    // Two cores: the items are parted around the middle one of a sample, in the order they were
    // read, so that the few comparisons that go past the first word read the names in one
    // sweep; each part is then sorted on its own core and the parts need no merge. The parting
    // goes by key and bytes alone, not by where a name was read: the copies of a name read twice
    // must meet in one part for the repeat pass to find them.
    auto less = [this](const Item &a, const Item &b) {
        if (a.word != b.word) {
            return a.word < b.word;
        }
        const int c = compareFrom(key(a), key(b), 8);
        return c != 0 ? c < 0 : held(a) < held(b);
    };
    constexpr std::size_t kSample = 1023;
    std::vector<Item> sample;
    sample.reserve(kSample);
    for (std::size_t i = 0; i < kSample; ++i) {
        sample.push_back(items[i * items.size() / kSample]);
    }
    const auto middle = sample.begin() + kSample / 2;
    std::nth_element(sample.begin(), middle, sample.end(), less);
    const Item pivot = *middle;
    Item *const split = std::partition(items.data(), items.data() + items.size(),
                                       [&](const Item &x) { return less(x, pivot); });
    bool alikeBelow = false;
    std::thread helper([&] { alikeBelow = sortFrom(items.data(), split, 0); });
    const bool alikeAbove = sortFrom(split, items.data() + items.size(), 0);
    helper.join();
    return alikeBelow || alikeAbove;
}

bool DirectoryReading::before(const Item &a, const Item &b) const
{
    const int c = compareFrom(key(a), key(b), 0);
    return c != 0 ? c < 0 : held(a) < held(b);
}

void DirectoryReading::read(const std::string &directory, bool directoriesOnly)
{
    const FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        fail(directory, errno);
    }
    readAt(dir.get(), directory, directoriesOnly);
}

void DirectoryReading::apply(const EntryRules &rules)
{
    if (rules.exclude == nullptr && rules.hidden) {
        return;
    }
    std::erase_if(items_, [&](const Item &item) {
        const std::string_view n = name(item);
        if (!rules.hidden && n.starts_with('.')) {
            return true;
        }
        if (rules.exclude != nullptr) {
            for (std::size_t p = 0; p < rules.exclude->patternCount(); ++p) {
                if (rules.exclude->matches(p, n)) {
                    return true;
                }
            }
        }
        return false;
    });
}

void DirectoryReading::readAt(int fd, const std::string &directory, bool directoriesOnly)
{
    // Each chunk of records is taken in as it comes, so only one chunk is held at a time. The
    // directory's size bounds what its names take; reserving that much costs address space
    // only, since pages that are never written are never touched.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        const auto bound = static_cast<std::size_t>(st.st_size);
        names_.reserve(std::min<std::size_t>(bound, 0xFFFFFFFFu));
        items_.reserve(bound / 12); // the smallest record a directory holds
    }
    // One chunk per thread serves every reading: a tree reads thousands of directories, and a
    // fresh megabyte each time would be mapped and unmapped for every one.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    thread_local const auto chunk = std::make_unique_for_overwrite<char[]>(kChunk);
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
    std::vector<std::string> names;
    for (const Item &item : subdirectoryItems()) {
        names.emplace_back(name(item));
    }
    return names;
}

std::vector<EntryList::Item> DirectoryReading::subdirectoryItems() const
{
    std::vector<Item> dirs;
    for (const Item &item : items_) {
        const std::string_view e = held(item);
        if (item.directory && e != "[.]" && e != "[..]") {
            dirs.push_back(item);
        }
    }
    if (sort(dirs)) {
        dropRepeats(dirs);
    }
    return dirs;
}

void DirectoryReading::dropRepeats(std::vector<Item> &items) const
{
    // A directory that changes while it is read can hand over one name twice (a file removed
    // and made again behind the reading's position). Sorted, such copies stand together after
    // the first; a name that two patterns matched repeats the same item and stays.
    // A file held as "[x]" and the directory "x" are two entries, so the kind is compared too.
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::size_t kept = 0;
    std::string_view run;                      // the name of the current run of equal names
    std::uint32_t firstOf[2] = {kNone, kNone}; // the offsets of its first file and directory
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item item = items[k];
        if (k == 0 || held(item) != run) {
            run = held(item);
            firstOf[0] = firstOf[1] = kNone;
        }
        std::uint32_t &first = firstOf[item.directory ? 1 : 0];
        if (first == kNone) {
            first = item.offset;
        } else if (first != item.offset) {
            continue;
        }
        items[kept++] = item;
    }
    items.resize(kept);
}

EntryList DirectoryReading::take(const Mask &mask)
{
    EntryList list;
    const std::vector<Item> dirs = subdirectoryItems();
    list.subdirectories_.reserve(dirs.size());
    for (const Item &item : dirs) {
        list.subdirectories_.emplace_back(name(item));
    }
    std::vector<Item> chosen;
    if (mask.patternCount() == 1) {
        // One pattern matches an item at most once: the matches are kept in place.
        if (!mask.matchesEverything(0)) {
            std::erase_if(items_, [&](const Item &item) { return !mask.matches(0, name(item)); });
        }
        chosen = std::move(items_);
    } else {
        for (std::size_t p = 0; p < mask.patternCount(); ++p) {
            const bool all = mask.matchesEverything(p);
            for (const Item &item : items_) {
                if (all || mask.matches(p, name(item))) {
                    chosen.push_back(item);
                }
            }
        }
    }
    if (sort(chosen)) {
        dropRepeats(chosen);
    }
    // Both are in the listing's order, so one sweep finds every place.
    list.places_.reserve(dirs.size());
    std::size_t at = 0;
    for (const Item &dir : dirs) {
        while (at < chosen.size() && before(chosen[at], dir)) {
            ++at;
        }
        list.places_.push_back(at);
    }
    list.names_ = std::move(names_);
    list.items_ = std::move(chosen);
    // What the directory's size made room for and was not used is given back: a tree holds the
    // lists of every directory on the way down, thousands of them in a deep one. A large list
    // keeps its room, which costs address space only, rather than being copied.
    constexpr std::size_t kSmall = 1 << 16;
    if (list.items_.size() < kSmall / sizeof(Item) && list.items_.capacity() > list.items_.size()) {
        list.items_.shrink_to_fit();
    }
    if (list.names_.size() < kSmall && list.names_.capacity() > list.names_.size()) {
        list.names_.shrink_to_fit();
    }
    if (const std::size_t size = list.bytes(); size < list.names_.size() / 2) {
        // Most of the names were left out: the list keeps a copy of the rest rather than every
        // name the directory has.
        list.pack(size);
    }
    return list;
}

} // namespace lexfold::platform
