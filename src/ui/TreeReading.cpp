// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TreeReading.h"

#include "platform/TreeListingRun.h"
#include "platform/TreeWatch.h"
#include "ui/Bytes.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace lexfold::ui {

namespace {

// A reading after a disk change waits at least this long, or longer if the last reading took
// longer.
constexpr qint64 kFollowAtMostEveryMs = 250;
constexpr int kProgressEveryMs = 100;

QString counted(std::size_t n, const char *one, const char *many)
{
    // Example: 1 gives "1 entry", 1234 gives "1,234 entries", with %L1 grouping digits as the
    // locale does.
    return QString::fromUtf8(n == 1 ? one : many).arg(static_cast<qulonglong>(n));
}

} // namespace

std::string TreeReading::listNow(const std::string &root, const listing::ListingSettings &values)
{
    // Without a WalkControl this walk can't be cancelled and reports no progress; it blocks the
    // caller until the listing is built.
    return platform::buildTreeListing(root, values);
}

struct TreeReading::Job {
    // cancel is written by the interface's thread and polled by the walk; entries is written by
    // the walk and read by the progress timer.
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> entries{0};
};

struct TreeReading::Outcome {
    // The text starts as an empty listing, so an outcome whose walk threw still carries lines to
    // show.
    std::shared_ptr<const listing::ListingLines> text = std::make_shared<listing::TextLines>("");
    std::size_t unreadable = 0;
    std::string failure; // why the listed directory itself could not be read
    bool finished = false;
    std::unique_ptr<platform::TreeWatch> watch;
    qint64 ms = 0;
};

TreeReading::TreeReading(QStatusBar *bar, QObject *parent)
    : QObject(parent), thread_(new QThread(this)), worker_(new QObject), state_(new QLabel(bar)),
      progress_(new QTimer(this)), pending_(new QTimer(this))
{
    setObjectName(QStringLiteral("TreeReading1"));
    state_->setObjectName(QStringLiteral("TreeState"));
    bar->addPermanentWidget(state_);
    state_->hide();
    // worker_ has no parent so that it can be moved to the thread; deleteLater on finished then
    // deletes it there, on its own thread.
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_->setObjectName(QStringLiteral("TreeReading"));
    thread_->start();
    progress_->setInterval(kProgressEveryMs);
    connect(progress_, &QTimer::timeout, this, &TreeReading::showProgress);
    pending_->setSingleShot(true);
    // The timer reads again with the root and values of the last read(), which read() itself
    // stores.
    connect(pending_, &QTimer::timeout, this, [this] { read(root_, values_); });
}

TreeReading::~TreeReading()
{
    if (job_) {
        // Cancelling first lets a walk under way stop early, so that wait() does not have to last
        // a whole walk.
        job_->cancel = true;
    }
    thread_->quit();
    thread_->wait();
}

bool TreeReading::walks(const listing::ListingSettings &values)
{
    // Depth 0 (the whole tree) and any depth of 2 or more walk; depth 1 is the listed directory
    // alone.
    return values.depth != 1;
}

void TreeReading::read(const std::string &root, const listing::ListingSettings &values)
{
    // The old job is only flagged; its outcome still arrives at finish(), which drops it because
    // job_ no longer matches.
    if (job_) {
        job_->cancel = true;
    }
    pending_->stop();
    root_ = root;
    values_ = values;
    auto job = std::make_shared<Job>();
    job_ = job;
    // entries starts at 0, so the status bar shows the reading has started before the first timer
    // tick.
    showProgress();
    progress_->start();
    // root and values are copied into the task, since it runs later on the worker's thread while
    // the members may change.
    QMetaObject::invokeMethod(worker_, [this, job, root, values] {
        // A task whose reading was replaced before the worker got to it does no work and posts
        // nothing.
        if (job->cancel) {
            return;
        }
        QElapsedTimer clock;
        clock.start();
        auto outcome = std::make_shared<Outcome>();
        outcome->watch = std::make_unique<platform::TreeWatch>();
        platform::TreeWatch &watch = *outcome->watch;
        platform::WalkControl control;
        control.cancel = &job->cancel;
        // job is the task's own copy of the shared pointer, so the reference stays valid for the
        // whole walk.
        control.progress = [&job](std::size_t n) { job->entries = n; };
        // The listed directory itself is the file list's to follow.
        control.entered = [&watch, &root](std::string_view path) {
            if (!path.empty()) {
                // Example: root "/home" and path "a/b" give "/home/a/b"; root "/" and path "etc"
                // give "/etc", not "//etc".
                watch.add(root == "/" ? root + std::string(path) : root + "/" + std::string(path));
            }
        };
        try {
            platform::TreeListingResult result;
            outcome->text = std::make_shared<listing::TextLines>(
                platform::buildTreeListing(root, values, &result, control));
            outcome->unreadable = result.errors.size();
            outcome->finished = result.finished;
        } catch (const std::exception &e) {
            outcome->failure = e.what();
            // A walk that threw because it was cancelled counts as unfinished, so its failure is
            // never shown.
            outcome->finished = !job->cancel;
        }
        outcome->ms = clock.elapsed();
        // finish() runs on the interface's thread, which owns job_ and the label.
        QMetaObject::invokeMethod(this, [this, job, outcome] { finish(job, outcome); });
    });
}

void TreeReading::finish(const std::shared_ptr<Job> &job, const std::shared_ptr<Outcome> &outcome)
{
    // The same check drops an outcome that was cancelled through stop(), which already reset job_.
    if (job != job_ || !outcome->finished) {
        // A later reading took its place; its watches go on the worker's thread.
        QMetaObject::invokeMethod(
            worker_, [old = std::shared_ptr<platform::TreeWatch>(std::move(outcome->watch))] {});
        return;
    }
    job_.reset();
    progress_->stop();
    readingMs_ = outcome->ms;
    listing_ = std::move(outcome->text);
    QStringList notes;
    if (!outcome->failure.empty()) {
        notes << fromBytes(outcome->failure);
    }
    if (outcome->unreadable > 0) {
        notes << counted(outcome->unreadable, "%L1 directory could not be read",
                         "%L1 directories could not be read");
    }
    const platform::TreeWatch &watch = *outcome->watch;
    if (watch.missed() > 0) {
        notes << QStringLiteral("changes on disk are followed in %L1 of %L2 directories "
                                "(the system's limit of watches)")
                     .arg(static_cast<qulonglong>(watch.followed()))
                     .arg(static_cast<qulonglong>(watch.followed()) +
                          static_cast<qulonglong>(watch.missed()));
    }
    QString text = notes.join(QStringLiteral("; "));
    if (!text.isEmpty()) {
        // The notes are joined first and then the first letter is raised, e.g. "changes on disk …"
        // becomes "Changes on disk …".
        text[0] = text[0].toUpper();
    }
    note(text);
    // The new watch replaces the old one only after the listing is taken, and listed() is emitted
    // only after that.
    follow(std::move(outcome->watch));
    emit listed();
}

void TreeReading::follow(std::unique_ptr<platform::TreeWatch> watch)
{
    // The notifier goes before the watch whose descriptor it listens to.
    delete events_;
    events_ = nullptr;
    if (watch_) {
        // Closing a descriptor with thousands of watches takes the system a while.
        QMetaObject::invokeMethod(
            worker_, [old = std::shared_ptr<platform::TreeWatch>(std::move(watch_))] {});
    }
    watch_ = std::move(watch);
    if (watch_ && watch_->descriptor() >= 0) {
        events_ = new QSocketNotifier(watch_->descriptor(), QSocketNotifier::Read, this);
        connect(events_, &QSocketNotifier::activated, this, &TreeReading::diskChanged);
    }
}

void TreeReading::diskChanged()
{
    // A change is ignored while a reading runs or one is already waiting; the pending timer is
    // never restarted, so a burst of changes gives a single reading.
    if (watch_ && watch_->take() && !job_ && !pending_->isActive()) {
        // Example: after a 900 ms reading the next one waits 900 ms; after a 40 ms reading it
        // waits 250 ms.
        pending_->start(static_cast<int>(std::max(kFollowAtMostEveryMs, readingMs_)));
    }
}

void TreeReading::stop()
{
    if (job_) {
        job_->cancel = true;
        job_.reset();
    }
    progress_->stop();
    pending_->stop();
    // follow(nullptr) drops the notifier and hands the current watch to the worker's thread, so
    // that it is destroyed there.
    follow(nullptr);
    note({});
}

void TreeReading::showProgress()
{
    if (job_) {
        note(
            counted(job_->entries, "Reading the tree: %L1 entry", "Reading the tree: %L1 entries"));
    }
}

void TreeReading::note(const QString &text)
{
    state_->setText(text);
    // An empty note hides the label, so it takes up no room in the status bar.
    state_->setVisible(!text.isEmpty());
}

} // namespace lexfold::ui
