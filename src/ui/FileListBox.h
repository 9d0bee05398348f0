// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include "platform/DirectoryWatch.h"
#include "platform/EntryList.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace lexfold::ui {

// The hidden entry list that the listing is built from. It follows the directory tree, makes
// each directory it moves to the process's current directory, and reads through its mask.
// changed() follows every reading; moving to the directory it has (the same directory, not just
// a path that differs in letter case) or taking the mask it has reads nothing. The first reading
// happens when its entries are first asked for.
//
// It follows the disk too: when entries of its directory appear, vanish or are renamed it reads
// the directory again, at most once per 250 ms and never more often than one reading takes, so a
// directory that is being filled keeps the window answering. followed() says it did so;
// vanished() says its directory is gone and the entries are those of the last reading.
class FileListBox : public QObject {
    Q_OBJECT

  public:
    explicit FileListBox(QObject *parent = nullptr);

    const std::string &directory() const { return directory_; }
    const std::string &mask() const { return mask_; }

    // Both throw platform::PlatformError when the directory cannot be read. A failed move keeps
    // the list as it was; a failed mask change keeps the new mask and no entries.
    void setDirectory(const std::string &directory);
    void setMask(const std::string &mask);
    // The tree's rules at the listed level: names that `exclude` matches, and names beginning
    // with a dot unless `hidden`, are left out. Throws as setMask does.
    void setRules(const std::string &exclude, bool hidden);

    // Whether moving to `directory` would read nothing: it is where the list already is.
    bool isAt(const std::string &directory) const;

    // The entries of the latest reading; reads the directory the first time.
    const platform::EntryList &entries() { return *sharedEntries(); }
    // Their sizes and times, read once per reading when first asked for.
    const std::vector<listing::EntryDetails> &details() { return *sharedDetails(); }
    // The same, for a holder that keeps them after the next reading.
    std::shared_ptr<const platform::EntryList> sharedEntries();
    std::shared_ptr<const std::vector<listing::EntryDetails>> sharedDetails();

  signals:
    void changed();
    void followed();
    void vanished();

  private:
    void read(const std::string &directory);
    void diskChanged();
    void follow();

    std::string directory_;
    std::string mask_;
    std::string exclude_;
    bool hidden_ = true;
    std::shared_ptr<const platform::EntryList> entries_ =
        std::make_shared<const platform::EntryList>();
    bool read_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    platform::DirectoryWatch watch_;
    QSocketNotifier *events_ = nullptr;
    QTimer *pending_;
    qint64 readingMs_ = 0;
    std::shared_ptr<const std::vector<listing::EntryDetails>> details_;
};

} // namespace lexfold::ui
