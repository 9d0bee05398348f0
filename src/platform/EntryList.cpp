// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/EntryList.h"

#include "platform/DirectoryReading.h"
#include "platform/FileDescriptor.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace lexfold::platform {

namespace {

// From how many entries their details are read on two cores: below, a second thread costs more
// than the calls it takes over.
constexpr std::size_t kTwoCoreDetailsFrom = 50000;

} // namespace

EntryList EntryList::read(const std::string &directory, const Mask &mask)
{
    DirectoryReading reading;
    reading.read(directory, false);
    return reading.take(mask);
}

EntryList EntryList::readAt(int dirFd, const std::string &directory, const Mask &mask,
                            const EntryRules &rules)
{
    DirectoryReading reading;
    reading.readAt(dirFd, directory, false);
    reading.apply(rules);
    return reading.take(mask);
}

EntryList EntryList::of(const std::vector<std::pair<std::string, bool>> &entries, const Mask &mask)
{
    DirectoryReading reading;
    for (const auto &[name, isDirectory] : entries) {
        reading.add("(list)", name, isDirectory);
    }
    return reading.take(mask);
}

std::size_t EntryList::bytes() const
{
    std::size_t bytes = 0;
    for (const Item &item : items_) {
        bytes += item.length;
    }
    return bytes;
}

void EntryList::packInOrder()
{
    if (!packed_) {
        pack(bytes());
    }
}

void EntryList::pack(std::size_t size)
{
    // A name that two patterns matched is copied twice, so the packed names can outgrow what
    // an offset reaches; such a list stays as it was read.
    if (size > 0xFFFFFFFFu) {
        return;
    }
    std::string packed;
    packed.reserve(size);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::string_view held = entry(i);
        items_[i].offset = static_cast<std::uint32_t>(packed.size());
        items_[i].key = Key::Own; // a stored key stays behind; the list is sorted already
        packed.append(held);
    }
    names_ = std::move(packed);
    packed_ = true;
}

std::vector<listing::EntryDetails> EntryList::details(const std::string &directory) const
{
    const FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        return std::vector<listing::EntryDetails>(count()); // nothing is known: every value empty
    }
    return detailsAt(dir.get());
}

std::vector<listing::EntryDetails> EntryList::detailsAt(int dirFd) const
{
    const std::size_t n = count();
    std::vector<listing::EntryDetails> out(n);
    auto stat = [&](std::size_t from, std::size_t to) {
        std::string name;
        for (std::size_t i = from; i < to; ++i) {
            name.assign(this->name(i));
            struct stat st {};
            if (::fstatat(dirFd, name.c_str(), &st, 0) == 0) {
                out[i] = {true, static_cast<std::uint64_t>(st.st_size),
                          static_cast<std::int64_t>(st.st_mtime)};
            }
        }
    };
    if (n >= kTwoCoreDetailsFrom) {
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

PlatformError cannotReadDirectory(const std::string &directory, int error)
{
    return PlatformError("Cannot read directory " + directory + ": " + std::strerror(error));
}

} // namespace lexfold::platform
