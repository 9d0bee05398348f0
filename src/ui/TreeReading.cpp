// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TreeReading.h"

#include "listing/Listing.h"
#include "platform/EntryList.h"
#include "platform/Mask.h"
#include "platform/TreeWatch.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace lexfold::ui {

namespace {

constexpr qint64 kFollowAtMostEveryMs = 250;
constexpr int kProgressEveryMs = 100;

struct Walked {
    std::size_t unreadable = 0;
    bool finished = true;
};

void walkInto(const std::string &directory, unsigned level, const listing::ListingSettings &values,
              const std::atomic<bool> &cancel, std::size_t &entries,
              const std::function<void(std::size_t)> &progress,
              const std::function<void(const std::string &)> &entering, std::string &text,
              Walked &walked)
{
    if (cancel) {
        walked.finished = false;
        return;
    }
    platform::EntryList list;
    try {
        list = platform::EntryList::read(directory, platform::Mask(values.mask()));
    } catch (const platform::PlatformError &) {
        ++walked.unreadable;
        return;
    }
    if (level > 1) {
        entering(directory);
    }
    entries += list.count();
    progress(entries);
    text += listing::buildListing(list, values);
    if (values.depth != 0 && level >= values.depth) {
        return;
    }
    for (const std::string &sub : platform::EntryList::subdirectories(directory)) {
        walkInto(directory + "/" + sub, level + 1, values, cancel, entries, progress, entering,
                 text, walked);
    }
}

std::string listTree(const std::string &root, const listing::ListingSettings &values,
                     const std::atomic<bool> &cancel,
                     const std::function<void(std::size_t)> &progress,
                     const std::function<void(const std::string &)> &entering, Walked &walked)
{
    std::string text;
    std::size_t entries = 0;
    walkInto(root, 1, values, cancel, entries, progress, entering, text, walked);
    return text;
}

QString counted(std::size_t n, const char *one, const char *many)
{
    return QString::fromUtf8(n == 1 ? one : many).arg(static_cast<qulonglong>(n));
}

} // namespace

std::string TreeReading::listNow(const std::string &root, const listing::ListingSettings &values)
{
    const std::atomic<bool> never{false};
    Walked walked;
    return listTree(
        root, values, never, [](std::size_t) {}, [](const std::string &) {}, walked);
}

struct TreeReading::Job {
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> entries{0};
};

struct TreeReading::Outcome {
    std::string text;
    std::size_t unreadable = 0;
    bool finished = false;
    std::unique_ptr<platform::TreeWatch> watch;
    qint64 ms = 0;
};

TreeReading::TreeReading(QStatusBar *bar, QObject *parent)
    : QObject(parent), thread_(new QThread(this)), worker_(new QObject), state_(new QLabel(bar)),
      progress_(new QTimer(this)), pending_(new QTimer(this))
{
    state_->setObjectName(QStringLiteral("TreeState"));
    bar->addPermanentWidget(state_);
    state_->hide();
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_->setObjectName(QStringLiteral("TreeReading"));
    thread_->start();
    progress_->setInterval(kProgressEveryMs);
    connect(progress_, &QTimer::timeout, this, &TreeReading::showProgress);
    pending_->setSingleShot(true);
    connect(pending_, &QTimer::timeout, this, [this] { read(root_, values_); });
}

TreeReading::~TreeReading()
{
    if (job_) {
        job_->cancel = true;
    }
    thread_->quit();
    thread_->wait();
}

bool TreeReading::walks(const listing::ListingSettings &values)
{
    return values.depth != 1 || !values.exclude.empty() || !values.hidden;
}

void TreeReading::read(const std::string &root, const listing::ListingSettings &values)
{
    if (job_) {
        job_->cancel = true;
    }
    pending_->stop();
    root_ = root;
    values_ = values;
    auto job = std::make_shared<Job>();
    job_ = job;
    showProgress();
    progress_->start();
    QMetaObject::invokeMethod(worker_, [this, job, root, values] {
        if (job->cancel) {
            return;
        }
        QElapsedTimer clock;
        clock.start();
        auto outcome = std::make_shared<Outcome>();
        outcome->watch = std::make_unique<platform::TreeWatch>();
        platform::TreeWatch &watch = *outcome->watch;
        Walked walked;
        outcome->text = listTree(
            root, values, job->cancel, [&job](std::size_t n) { job->entries = n; },
            [&watch](const std::string &directory) { watch.add(directory); }, walked);
        outcome->unreadable = walked.unreadable;
        outcome->finished = walked.finished;
        outcome->ms = clock.elapsed();
        QMetaObject::invokeMethod(this, [this, job, outcome] { finish(job, outcome); });
    });
}

void TreeReading::finish(const std::shared_ptr<Job> &job, const std::shared_ptr<Outcome> &outcome)
{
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
    if (outcome->unreadable > 0) {
        notes << counted(outcome->unreadable, "%L1 directory could not be read",
                         "%L1 directories could not be read");
    }
    const platform::TreeWatch &watch = *outcome->watch;
    if (watch.missed() > 0) {
        notes << QStringLiteral("changes on disk are followed in %L1 of %L2 directories "
                                "(the system's limit of watches)")
                     .arg(static_cast<qulonglong>(watch.followed()))
                     .arg(static_cast<qulonglong>(watch.followed() + watch.missed()));
    }
    QString text = notes.join(QStringLiteral("; "));
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    note(text);
    follow(std::move(outcome->watch));
    emit listed();
}

void TreeReading::follow(std::unique_ptr<platform::TreeWatch> watch)
{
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
    if (watch_ && watch_->take() && !job_ && !pending_->isActive()) {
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
    state_->setVisible(!text.isEmpty());
}

} // namespace lexfold::ui
