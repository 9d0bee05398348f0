// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/TreeWalk.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lexfold::platform {

// What the reading thread hands the calling one: a directory or an error, in the walk's order.
struct WalkStep {
    std::string path;
    std::size_t nameAt = 0;
    unsigned depth = 1;
    std::size_t place = 0;
    std::shared_ptr<const EntryList> entries;
    std::shared_ptr<const std::vector<listing::EntryDetails>> details;
    std::optional<TreeError> error;
};

// Steps wait here for the calling thread; the reader stops when this many entries wait, so a
// fast reader and a slow writer hold a bounded part of the tree, not all of it.
class WalkQueue {
  public:
    static constexpr std::size_t kMaxEntries = 1 << 16;
    static constexpr std::size_t kMaxSteps = 512;
    static constexpr std::size_t kWakeEntries = kMaxEntries / 4;
    static constexpr std::size_t kWakeSteps = kMaxSteps / 4;

    // False when the taker has stopped.
    bool put(WalkStep step)
    {
        std::unique_lock lock(mutex_);
        const std::size_t n = step.entries ? step.entries->count() : 0;
        room_.wait(lock, [&] {
            return stopped_ || steps_.empty() ||
                   (entries_ + n <= kMaxEntries && steps_.size() < kMaxSteps);
        });
        if (stopped_) {
            return false;
        }
        entries_ += n;
        steps_.push_back(std::move(step));
        if (steps_.size() >= kWakeSteps || entries_ >= kWakeEntries) {
            ready_.notify_one();
        }
        return true;
    }
    // Every waiting step, into `steps`; false once the reader is done and every step is taken.
    // An empty queue is waited on until a batch has gathered, not woken for each small directory:
    // a wake-up costs more than reading one.
    bool take(std::deque<WalkStep> &steps)
    {
        std::unique_lock lock(mutex_);
        ready_.wait(
            lock, [&] { return done_ || steps_.size() >= kWakeSteps || entries_ >= kWakeEntries; });
        if (steps_.empty()) {
            return false;
        }
        steps.swap(steps_);
        entries_ = 0;
        room_.notify_one();
        return true;
    }
    void done()
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
        ready_.notify_one();
    }
    void stop()
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        room_.notify_one();
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<WalkStep> steps_;
    std::size_t entries_ = 0;
    bool done_ = false;
    bool stopped_ = false;
};

} // namespace lexfold::platform
