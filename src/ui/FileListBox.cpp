#include "ui/FileListBox.h"

#include "listing/ListingSettings.h"
#include "platform/Mask.h"

#include <sys/stat.h>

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
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return false;
    }
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

} // namespace

FileListBox::FileListBox(QObject *parent)
    : QObject(parent), directory_(std::filesystem::current_path().string()),
      mask_(listing::kAllFilesMask)
{
}

void FileListBox::read(const std::string &directory)
{
    platform::EntryList fresh = platform::EntryList::read(directory, platform::Mask(mask_));
    if (::chdir(directory.c_str()) != 0) {
        throw platform::PlatformError("Cannot read directory " + directory + ": " +
                                      std::strerror(errno));
    }
    entries_ = std::move(fresh);
    directory_ = directory;
    identify(directory, device_, inode_);
    read_ = true;
    emit changed();
}

bool FileListBox::isAt(const std::string &directory) const
{
    dev_t device = 0;
    ino_t inode = 0;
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
        entries_ = {}; // the mask holds; only the directory failed
        throw;
    }
}

const platform::EntryList &FileListBox::entries()
{
    if (!read_) {
        read_ = true; // a failed first reading is not retried on every rebuild
        read(directory_);
    }
    return entries_;
}

} // namespace lexfold::ui
