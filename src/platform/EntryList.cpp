#include "platform/EntryList.h"

#include "platform/CaseFold.h"
#include "platform/Mask.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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
    item.keyOffset = keys_.size();
    appendFoldedKey(keys_, held(item));
    item.keyLength = static_cast<std::uint32_t>(keys_.size() - item.keyOffset);
    item.directory = directory;
    items_.push_back(item);
}

void EntryList::sort()
{
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item &x = items_[a];
        const Item &y = items_[b];
        const int c = key(x).compare(key(y));
        if (c != 0) {
            return c < 0;
        }
        const int d = held(x).compare(held(y));
        return d != 0 ? d < 0 : a < b;
    });
}

EntryList EntryList::read(const std::string &directory, const Mask &mask)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail(directory, errno);
    }
    DIR *dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const int error = errno;
        ::close(fd);
        fail(directory, error);
    }
    EntryList list;
    for (;;) {
        errno = 0;
        const dirent *e = ::readdir(dir);
        if (e == nullptr) {
            if (errno != 0) {
                const int error = errno;
                ::closedir(dir);
                fail(directory, error);
            }
            break;
        }
        const Kind kind = classify(fd, e->d_name, e->d_type);
        if (kind == Kind::Vanished) {
            continue;
        }
        list.add(e->d_name, kind == Kind::Directory);
    }
    ::closedir(dir);

    const std::size_t total = list.items_.size();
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
    list.sort();
    return list;
}

std::vector<std::string> EntryList::subdirectories(const std::string &directory)
{
    const EntryList list = read(directory, Mask("*"));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.count(); ++i) {
        const std::string_view e = list.entry(i);
        if (list.items_[list.order_[i]].directory && e != "[.]" && e != "[..]") {
            names.emplace_back(e.substr(1, e.size() - 2));
        }
    }
    return names;
}

} // namespace lexfold::platform
