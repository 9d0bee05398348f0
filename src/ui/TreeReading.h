// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "listing/ListingLines.h"
#include "listing/ListingSettings.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <string>

class QLabel;
class QSocketNotifier;
class QStatusBar;
class QThread;
class QTimer;

namespace lexfold::platform {
class TreeWatch;
} // namespace lexfold::platform

namespace lexfold::ui {

// Lists a tree off the interface's thread. One worker thread walks the tree and builds its
// listing while the window goes on answering; the status bar shows how many entries have been
// read so far. A new reading cancels the one under way, whose listing is then never shown, so
// the last values asked for are the ones listed. Once a listing is there the tree is followed:
// a change in any of its subdirectories (the file list follows the listed directory itself)
// reads the tree again, at most once per 250 ms and never more often than one reading takes, and
// the listing shown stays until the new one replaces it. The status bar says how many directories
// could not be read, and in how many the system's limit of watches left the disk unfollowed.
class TreeReading : public QObject {
    Q_OBJECT

  public:
    // Its notes go into a part of `bar` of their own, so hints do not wipe them.
    explicit TreeReading(QStatusBar *bar, QObject *parent = nullptr);
    ~TreeReading() override;

    // Whether `values` ask for more than the one reading of the listed directory, which the
    // file list makes on the interface's thread as it always has: a depth other than 1.
    static bool walks(const listing::ListingSettings &values);
    // The listing of such a tree, read on the calling thread.
    static std::string listNow(const std::string &root, const listing::ListingSettings &values);

    // Reads the tree at `root` with `values`, cancelling a reading under way.
    void read(const std::string &root, const listing::ListingSettings &values);
    // Cancels a reading under way and stops following the disk; the status bar's note goes.
    void stop();
    bool reading() const { return job_ != nullptr; }

    // The listing that listed() announced, its lines indexed on the worker's thread.
    std::shared_ptr<const listing::ListingLines> takeListing() { return std::move(listing_); }

  signals:
    void listed();

  private:
    struct Job;
    struct Outcome;

    void finish(const std::shared_ptr<Job> &job, const std::shared_ptr<Outcome> &outcome);
    void follow(std::unique_ptr<platform::TreeWatch> watch);
    void diskChanged();
    void showProgress();
    void note(const QString &text);

    QThread *thread_;
    QObject *worker_;
    QLabel *state_;
    QTimer *progress_;
    QTimer *pending_;
    std::shared_ptr<Job> job_;
    std::string root_;
    listing::ListingSettings values_;
    std::shared_ptr<const listing::ListingLines> listing_;
    std::unique_ptr<platform::TreeWatch> watch_;
    QSocketNotifier *events_ = nullptr;
    qint64 readingMs_ = 0;
};

} // namespace lexfold::ui
