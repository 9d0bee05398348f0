#include "ui/FileListBox.h"

#include "listing/ListingSettings.h"
#include "platform/Mask.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace lexfold::ui {

namespace {

bool samePathIgnoringCase(const std::string &a, const std::string &b)
{
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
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
    read_ = true;
    emit changed();
}

bool FileListBox::isAt(const std::string &directory) const
{
    return read_ && samePathIgnoringCase(directory, directory_);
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
