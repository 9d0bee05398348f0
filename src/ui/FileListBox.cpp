// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FileListBox.h"

#include "listing/ListingSettings.h"
#include "platform/FileDescriptor.h"
#include "platform/Mask.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace lexfold::ui {

namespace {

// A directory's identity: two paths name the same directory exactly when these agree, whatever
// the letters' case or links on the way.
bool identify(const std::string &path, dev_t &device, ino_t &inode)
{
    // stat follows symbolic links, so a link to a directory identifies as the directory it points
    // at; on failure the outputs are left as they were.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return false;
    }
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

} // namespace

// The shortest wait between a disk event and the reading it causes; diskChanged() uses the last
// reading's duration instead when that is longer.
constexpr qint64 kFollowAtMostEveryMs = 250;

FileListBox::FileListBox(QObject *parent)
    : QObject(parent), directory_(std::filesystem::current_path().string()),
      mask_(listing::kAllFilesMask), pending_(new QTimer(this))
{
    pending_->setSingleShot(true);
    connect(pending_, &QTimer::timeout, this, &FileListBox::follow);
    // With a negative descriptor no notifier is made, and the list then never follows the disk.
    if (watch_.descriptor() >= 0) {
        events_ = new QSocketNotifier(watch_.descriptor(), QSocketNotifier::Read, this);
        connect(events_, &QSocketNotifier::activated, this, &FileListBox::diskChanged);
    }
}

void FileListBox::read(const std::string &directory)
{
    QElapsedTimer clock;
    clock.start();
    platform::EntryList fresh;
    // The plain read serves only when nothing is excluded and dot names are kept; any rule needs
    // the directory opened so that readAt() can apply the exclude mask and the dot rule.
    if (exclude_.empty() && hidden_) {
        fresh = platform::EntryList::read(directory, platform::Mask(mask_));
    } else {
        const platform::FileDescriptor fd(
            ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd.valid()) {
            throw platform::cannotReadDirectory(directory, errno);
        }
        const platform::Mask exclude(exclude_);
        // When exclude_ is empty, no mask is passed at all.
        fresh = platform::EntryList::readAt(fd.get(), directory, platform::Mask(mask_),
                                            {exclude_.empty() ? nullptr : &exclude, hidden_});
    }
    // Every change of a setting walks the whole list again.
    fresh.packInOrder();
    // The current directory changes only after a successful read, and entries_ only after that, so
    // any throw in this method leaves both as they were.
    if (::chdir(directory.c_str()) != 0) {
        throw platform::cannotReadDirectory(directory, errno);
    }
    entries_ = std::make_shared<const platform::EntryList>(std::move(fresh));
    // Details belong to one reading; sharedDetails() rebuilds them on demand.
    details_.reset();
    dev_t device = 0;
    ino_t inode = 0;
    identify(directory, device, inode);
    // A directory made anew under the same path needs a watch of its own.
    if (!watch_.watching() || directory != directory_ || device != device_ || inode != inode_) {
        watch_.watch(directory);
    }
    directory_ = directory;
    device_ = device;
    inode_ = inode;
    read_ = true;
    // A change seen before this reading is in it already.
    pending_->stop();
    // Kept so a follow never comes faster than a reading takes: a 600 ms reading makes the next
    // follow wait 600 ms rather than 250.
    readingMs_ = clock.elapsed();
    emit changed();
}

void FileListBox::diskChanged()
{
    // The timer starts only when take() reports a change and no follow is already waiting, so a
    // burst of events within the wait leads to one reading.
    if (watch_.take() && !pending_->isActive()) {
        pending_->start(static_cast<int>(std::max(kFollowAtMostEveryMs, readingMs_)));
    }
}

void FileListBox::follow()
{
    try {
        // A failed reading stops the watch; entries_ still holds the last reading, because read()
        // throws before replacing it.
        read(directory_);
    } catch (const platform::PlatformError &) {
        watch_.stop();
        emit vanished();
        return;
    }
    emit followed();
}

std::shared_ptr<const std::vector<listing::EntryDetails>> FileListBox::sharedDetails()
{
    if (details_ == nullptr) {
        details_ = std::make_shared<const std::vector<listing::EntryDetails>>(
            entries().details(directory_));
    }
    return details_;
}

bool FileListBox::isAt(const std::string &directory) const
{
    dev_t device = 0;
    ino_t inode = 0;
    // A path that cannot be stat'ed never counts as the current place, so setDirectory() tries to
    // read it and throws.
    return read_ && identify(directory, device, inode) && device == device_ && inode == inode_;
}

void FileListBox::setDirectory(const std::string &directory)
{
    if (!isAt(directory)) {
        read(directory);
    }
}

void FileListBox::setMask(const std::string &mask)
{
    if (mask == mask_) {
        return;
    }
    mask_ = mask;
    try {
        read(directory_);
    } catch (...) {
        // The mask holds; only the directory failed.
        entries_ = std::make_shared<const platform::EntryList>();
        details_.reset();
        throw;
    }
}

void FileListBox::setRules(const std::string &exclude, bool hidden)
{
    if (exclude == exclude_ && hidden == hidden_) {
        return;
    }
    exclude_ = exclude;
    hidden_ = hidden;
    try {
        // As in setMask(), the new rules are kept even when reading fails, and the list is emptied
        // so no entries read under the old rules remain.
        read(directory_);
    } catch (...) {
        entries_ = std::make_shared<const platform::EntryList>();
        details_.reset();
        throw;
    }
}

std::shared_ptr<const platform::EntryList> FileListBox::sharedEntries()
{
    if (!read_) {
        read_ = true; // a failed first reading is not retried on every rebuild
        // If this throws, read_ stays true, so later calls return the empty list instead of trying
        // again.
        read(directory_);
    }
    return entries_;
}

} // namespace lexfold::ui
