// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TreeWalk.h"

#include "platform/FileDescriptor.h"
#include "platform/Mask.h"
#include "platform/WalkQueue.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace lexfold::platform {

WalkOptions WalkOptions::of(const listing::ListingSettings &settings)
{
    WalkOptions o;
    o.mask = settings.mask();
    o.depth = settings.depth;
    o.exclude = settings.exclude;
    o.hidden = settings.hidden;
    o.followLinks = settings.followLinks;
    o.oneFileSystem = settings.oneFileSystem;
    o.details = listing::usesDetails(settings);
    return o;
}

namespace {

// The reading side: a loop over a stack of the directories on the way down, never recursion, so
// the depth of a tree is bounded by memory alone. Each directory is opened relative to its
// parent's descriptor, so a rename above does not lead the walk astray and no path is ever
// longer than one name. A directory's descriptor is closed once its last subdirectory is open,
// and past kMaxOpen the highest ones are closed and opened again by name when wanted.
class Reader {
  public:
    Reader(const WalkOptions &options, const std::string &root, WalkQueue &queue,
           const std::atomic<bool> *cancel)
        : options_(options), mask_(options.mask), exclude_(options.exclude), queue_(queue),
          cancel_(cancel), root_(root)
    {
        while (root_.size() > 1 && root_.back() == '/') {
            root_.pop_back();
        }
    }

    // Reads the root; throws PlatformError when it cannot.
    void start()
    {
        FileDescriptor fd(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd.valid()) {
            throw cannotReadDirectory(root_, errno);
        }
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) {
            throw cannotReadDirectory(root_, errno);
        }
        rootDevice_ = st.st_dev;
        first_ = read(fd, root_, {}, 0, 1, 0);
        frames_.push_back({std::move(fd), first_.entries, 0, 0, 0, st.st_dev, st.st_ino, 1});
        open_ = 1;
    }
    WalkStep takeFirst() { return std::move(first_); }

    void run();

  private:
    struct Frame {
        FileDescriptor fd;
        std::shared_ptr<const EntryList> entries;
        std::size_t next;   // the next of its subdirectories to enter
        std::size_t length; // of its path from the root, which begins path_
        std::size_t nameAt; // where its own name begins in it
        dev_t device;
        ino_t inode;
        unsigned depth;
    };
    static constexpr std::size_t kMaxOpen = 64;

    // The path of a frame on the stack: each one's begins the next one's, so one text holds all.
    std::string_view pathOf(const Frame &frame) const
    {
        return std::string_view(path_).substr(0, frame.length);
    }
    std::string shown(std::string_view path) const
    {
        if (path.empty()) {
            return root_;
        }
        return root_ == "/" ? "/" + std::string(path) : root_ + "/" + std::string(path);
    }
    WalkStep read(const FileDescriptor &fd, const std::string &shownPath, std::string path,
                  std::size_t nameAt, unsigned depth, std::size_t place)
    {
        const EntryRules rules{options_.exclude.empty() ? nullptr : &exclude_, options_.hidden};
        auto entries =
            std::make_shared<EntryList>(EntryList::readAt(fd.get(), shownPath, mask_, rules));
        WalkStep step{std::move(path), nameAt, depth, place, nullptr, nullptr, std::nullopt};
        if (options_.details) {
            step.details = std::make_shared<const std::vector<listing::EntryDetails>>(
                entries->detailsAt(fd.get()));
        }
        step.entries = std::move(entries);
        return step;
    }
    bool enters(const Frame &frame) const
    {
        return options_.depth == 0 || frame.depth < options_.depth;
    }
    bool report(std::string_view path, int error, std::string message = {})
    {
        if (message.empty()) {
            message = cannotReadDirectory(shown(path), error).what();
        }
        return queue_.put({{}, 0, 0, 0, nullptr, nullptr, TreeError{shown(path), error, message}});
    }
    int openChild(int parent, std::string_view name) const
    {
        const std::string n(name);
        return ::openat(parent, n.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC |
                            (options_.followLinks ? 0 : O_NOFOLLOW));
    }
    bool reopen(std::size_t k);
    void closeHighest();
    // Enters the top frame's next subdirectory; false when the taker has stopped.
    bool enterNext();

    const WalkOptions &options_;
    const Mask mask_;
    const Mask exclude_;
    WalkQueue &queue_;
    const std::atomic<bool> *cancel_;
    std::string root_;
    dev_t rootDevice_ = 0;
    WalkStep first_;
    std::vector<Frame> frames_;
    std::string path_;
    std::size_t open_ = 0;
};

bool Reader::reopen(std::size_t k)
{
    std::size_t j = k;
    while (!frames_[j].fd.valid()) {
        --j; // the root is never closed
    }
    FileDescriptor at;
    int from = frames_[j].fd.get();
    for (std::size_t m = j + 1; m <= k; ++m) {
        const Frame &f = frames_[m];
        FileDescriptor next(openChild(from, pathOf(f).substr(f.nameAt)));
        struct stat st {};
        if (!next.valid() || ::fstat(next.get(), &st) != 0 || st.st_dev != f.device ||
            st.st_ino != f.inode) {
            return false; // moved or gone since: what is left of it is not entered
        }
        at = std::move(next);
        from = at.get();
    }
    frames_[k].fd = std::move(at);
    ++open_;
    return true;
}

void Reader::closeHighest()
{
    for (std::size_t i = 1; i + 1 < frames_.size(); ++i) {
        if (frames_[i].fd.valid()) {
            frames_[i].fd.close();
            --open_;
            return;
        }
    }
}

bool Reader::enterNext()
{
    const std::size_t top = frames_.size() - 1;
    Frame &parent = frames_[top];
    const std::size_t index = parent.next++;
    const std::string &name = parent.entries->subdirectories()[index];
    const bool last = parent.next == parent.entries->subdirectories().size();
    if (!parent.fd.valid() && !reopen(top)) {
        parent.next = parent.entries->subdirectories().size();
        return report(pathOf(parent), ENOENT);
    }
    path_.resize(parent.length);
    if (!path_.empty()) {
        path_.push_back('/');
    }
    path_.append(name);
    const std::string_view path = path_;
    FileDescriptor fd(openChild(parent.fd.get(), name));
    const int openError = errno;
    if (last && top > 0) {
        parent.fd.close();
        --open_;
    }
    if (!fd.valid()) {
        // A link while links are not followed, and a directory gone or replaced since its
        // parent was read, are simply not entered.
        if (openError == ENOENT || openError == ENOTDIR ||
            (openError == ELOOP && !options_.followLinks)) {
            return true;
        }
        return report(path, openError);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return report(path, errno);
    }
    if (options_.oneFileSystem && st.st_dev != rootDevice_) {
        return true;
    }
    for (const Frame &f : frames_) {
        if (f.device == st.st_dev && f.inode == st.st_ino) {
            return report(path, ELOOP,
                          "Cannot read directory " + shown(path) + ": it leads back to " +
                              shown(pathOf(f)));
        }
    }
    const unsigned depth = frames_[top].depth + 1;
    const std::size_t place = frames_[top].entries->places()[index];
    const std::size_t nameAt = path.size() - name.size();
    WalkStep step;
    try {
        step = read(fd, shown(path), path_, nameAt, depth, place);
    } catch (const PlatformError &e) {
        return queue_.put({{}, 0, 0, 0, nullptr, nullptr, TreeError{shown(path), errno, e.what()}});
    }
    const auto entries = step.entries;
    if (!queue_.put(std::move(step))) {
        return false;
    }
    frames_.push_back(
        {std::move(fd), entries, 0, path_.size(), nameAt, st.st_dev, st.st_ino, depth});
    if (++open_ > kMaxOpen) {
        closeHighest();
    }
    return true;
}

void Reader::run()
{
    while (!frames_.empty()) {
        if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) {
            return;
        }
        Frame &top = frames_.back();
        if (!enters(top) || top.next == top.entries->subdirectories().size()) {
            if (top.fd.valid()) {
                --open_;
            }
            frames_.pop_back();
            continue;
        }
        if (!enterNext()) {
            return;
        }
    }
}

} // namespace

bool walkTree(const std::string &root, const WalkOptions &options, TreeVisitor &visitor,
              const WalkControl &control)
{
    WalkQueue queue;
    Reader reader(options, root, queue, control.cancel);
    reader.start();
    auto cancelled = [&] {
        return control.cancel != nullptr && control.cancel->load(std::memory_order_relaxed);
    };
    std::exception_ptr failure;
    // The second core reads ahead while this one hands over what has been read.
    std::thread reading([&] {
        try {
            reader.run();
        } catch (...) {
            failure = std::current_exception();
        }
        queue.done();
    });
    std::size_t read = 0;
    auto hand = [&](const WalkStep &step) {
        if (step.error) {
            visitor.error(*step.error);
            return;
        }
        const std::string_view path(step.path);
        visitor.directory(
            {path, path.substr(step.nameAt), step.depth, step.entries, step.details, step.place});
        if (control.entered) {
            control.entered(path);
        }
        read += step.entries->count();
        if (control.progress) {
            control.progress(read);
        }
    };
    try {
        hand(reader.takeFirst());
        std::deque<WalkStep> steps;
        while (!cancelled() && queue.take(steps)) {
            for (; !steps.empty() && !cancelled(); steps.pop_front()) {
                hand(steps.front());
            }
            steps.clear();
        }
    } catch (...) {
        queue.stop();
        reading.join();
        throw;
    }
    queue.stop();
    reading.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !cancelled();
}

} // namespace lexfold::platform
