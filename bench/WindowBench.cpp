// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window, offscreen: from a change to the painted listing.

#include "Fixtures.h"
#include "TreeFixtures.h"

#include "listing/EntryLines.h"
#include "platform/SafeWrite.h"
#include "settings/SettingsRecord.h"
#include "ui/DirectoryListBox.h"
#include "ui/ListingView.h"
#include "ui/SettingMemo.h"
#include "ui/TreeReading.h"
#include "ui/text.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

namespace lexfold::bench {

namespace {

struct Window {
    std::unique_ptr<ui::TLexfold> main;
    ui::DirectoryListBox *tree;
    ui::ListingView *listing;
    ui::SettingMemo *edit4;

    Window()
    {
        std::filesystem::current_path(emptyDirectory());
        main = std::make_unique<ui::TLexfold>();
        main->resize(1024, 768);
        main->show();
        tree = main->findChild<ui::DirectoryListBox *>(QStringLiteral("DirectoryListBox2"));
        listing = main->findChild<ui::ListingView *>(QStringLiteral("DirList"));
        edit4 = main->findChild<ui::SettingMemo *>(QStringLiteral("Edit4"));
        QApplication::processEvents();
    }
    void go(const std::string &dir) { main->openDirectory(dir); }
    void paint()
    {
        listing->viewport()->repaint();
        QApplication::processEvents();
    }
};

void windowSettingChange(benchmark::State &state)
{
    Window w;
    w.go(fixtureDirectory(state.range(0)));
    w.paint();
    bool flip = false;
    for (auto _ : state) {
        w.edit4->setValue(flip ? "\r\n" : "|\r\n");
        w.paint();
        flip = !flip;
    }
    state.counters["listing_MiB"] =
        static_cast<double>(w.listing->listing().size()) / (1024.0 * 1024.0);
}

// Dragging the scroll bar to the end and back in 64 steps each way, a frame painted at every
// step: the time is a frame's, `worst_ms` the slowest frame's. The view shows a fresh listing at
// its top first, as after every rebuild.
void windowScroll(benchmark::State &state)
{
    Window w;
    w.go(fixtureDirectory(state.range(0)));
    w.paint();
    QScrollBar *bar = w.listing->verticalScrollBar();
    constexpr int kSteps = 64;
    int step = 0;
    double worst = 0;
    for (auto _ : state) {
        const int along = step < kSteps ? step : 2 * kSteps - step;
        const auto start = std::chrono::steady_clock::now();
        bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * along / kSteps));
        w.paint();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        step = (step + 1) % (2 * kSteps);
    }
    state.counters["worst_ms"] = worst;
    state.counters["lines"] = static_cast<double>(w.listing->lineCount());
}

// Ctrl+End and Ctrl+Home on a fresh listing, each painted: the first key has the whole listing
// measured to find its end.
void windowEndKey(benchmark::State &state)
{
    Window w;
    w.go(fixtureDirectory(state.range(0)));
    w.paint();
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        w.edit4->setValue(flip ? "\r\n" : "|\r\n");
        w.paint();
        flip = !flip;
        state.ResumeTiming();
        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
            QApplication::sendEvent(w.listing, &press);
            w.paint();
        }
    }
}

class SyntheticSource final : public listing::EntrySource {
  public:
    explicit SyntheticSource(const std::vector<std::string> &names) : names_(names) {}
    std::size_t count() const override { return names_.size(); }
    std::string_view entry(std::size_t index) const override { return names_[index]; }

  private:
    const std::vector<std::string> &names_;
};

// The output area alone over the synthetic entry list, no directory read: from a new value to the
// painted frame, as a rebuild hands it the lines (emptied first), and `worst_scroll_ms`, the
// slowest frame of the scroll bar dragged to the end and back afterwards.
void viewRebuild(benchmark::State &state)
{
    auto entries = std::make_shared<const SyntheticSource>(syntheticEntries(state.range(0)));
    auto order = std::make_shared<const listing::EntryOrder>(*entries);
    ui::ListingView view;
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    listing::ListingSettings settings = listing::ListingSettings::startup();
    bool flip = false;
    for (auto _ : state) {
        settings.filePostfix = flip ? "\r\n" : "|\r\n";
        flip = !flip;
        view.setListing(std::string());
        view.setListing(std::make_shared<listing::EntryLines>(entries, order, settings, nullptr));
        view.viewport()->repaint();
    }
    QScrollBar *bar = view.verticalScrollBar();
    double worst = 0;
    for (int step = 0; step <= 64; ++step) {
        const int along = step <= 32 ? step : 64 - step;
        const auto start = std::chrono::steady_clock::now();
        bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * along / 32));
        view.viewport()->repaint();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
    }
    state.counters["worst_scroll_ms"] = worst;
    state.counters["lines"] = static_cast<double>(view.lineCount());
}

// What a screen reader costs once a listing is shown: its first question (how long the text is,
// which makes the per-line index) and a line from the middle.
void windowReadListing(benchmark::State &state)
{
    Window w;
    w.go(fixtureDirectory(state.range(0)));
    const std::string bytes = w.listing->listing();
    QAccessibleTextInterface *text =
        QAccessible::queryAccessibleInterface(w.listing)->textInterface();
    int start = 0;
    int end = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.listing->setListing(bytes);
        state.ResumeTiming();
        const int count = text->characterCount();
        benchmark::DoNotOptimize(
            text->textAtOffset(count / 2, QAccessible::LineBoundary, &start, &end));
    }
    state.counters["characters"] = text->characterCount();
}

void windowDirectoryChange(benchmark::State &state)
{
    Window w;
    const std::string &dir = fixtureDirectory(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        w.go(emptyDirectory());
        w.paint();
        state.ResumeTiming();
        w.go(dir);
        w.paint();
    }
}

void windowLoadSettings(benchmark::State &state)
{
    Window w;
    w.go(fixtureDirectory(state.range(0)));
    // Two files that differ in every field, loaded in turn.
    listing::ListingSettings a = listing::ListingSettings::startup();
    listing::ListingSettings b = a;
    b.dirPrefix = "<li>";
    b.dirPostfix = "/</li>\r\n";
    b.filePrefix = "<li>";
    b.filePostfix = "</li>\r\n";
    b.filterText = "*.txt;folder-*";
    b.dirTemplate = "<p><#>/</p>\r\n";
    b.fileTemplate = "<p><#.#></p>\r\n";
    b.hideExtension = true;
    b.dontListDirs = false;
    b.useFilter = true;
    a.active = true;
    b.active = true;
    b.advanced = true;
    const std::string dir = std::filesystem::temp_directory_path() / "lexfold-bench-settings";
    std::filesystem::create_directories(dir);
    platform::writeFileSafely(dir + "/a.ini", settings::writeRecord(a).bytes());
    platform::writeFileSafely(dir + "/b.ini", settings::writeRecord(b).bytes());
    bool flip = false;
    for (auto _ : state) {
        w.main->loadSettingsFile(QString::fromStdString(dir + (flip ? "/a.ini" : "/b.ini")));
        w.paint();
        flip = !flip;
    }
}

// From creating the window in a directory to its first painted listing.
void windowStart(benchmark::State &state)
{
    const std::string &dir = fixtureDirectory(state.range(0));
    for (auto _ : state) {
        std::filesystem::current_path(dir);
        auto main = std::make_unique<ui::TLexfold>();
        main->resize(1024, 768);
        main->show();
        auto *listing = main->findChild<ui::ListingView *>(QStringLiteral("DirList"));
        listing->viewport()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        main.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    std::filesystem::current_path(emptyDirectory());
}

// The whole 600,000-entry tree read while the window's event loop runs, from the change of depth
// to the listing shown: the longest time the interface's thread went without coming back to its
// loop, and the most work (its own processor time) it did in one such stretch. The first counts
// waits for a core too, which the two cores the walk takes, and other programs, make longer.
double threadMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void windowTreeStall(benchmark::State &state)
{
    Window w;
    w.go(treeFixture(TreeFixture::Tree));
    auto *depth = w.main->findChild<QSpinBox *>(QStringLiteral("TreeDepth"));
    auto *reading = w.main->findChild<ui::TreeReading *>(QStringLiteral("TreeReading1"));
    using Clock = std::chrono::steady_clock;
    double longestStall = 0;
    double longestWork = 0;
    for (auto _ : state) {
        state.PauseTiming();
        depth->setValue(1);
        w.paint();
        state.ResumeTiming();
        Clock::time_point last = Clock::now();
        double lastCpu = threadMs();
        const auto tick = [&] {
            const Clock::time_point now = Clock::now();
            const double cpu = threadMs();
            longestStall = std::max(longestStall,
                                    std::chrono::duration<double, std::milli>(now - last).count());
            longestWork = std::max(longestWork, cpu - lastCpu);
            last = now;
            lastCpu = cpu;
        };
        QTimer ticks;
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, &ticks, tick);
        ticks.start();
        depth->setValue(0);
        while (reading->reading()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        w.paint();
        tick();
    }
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["longest_work_ms"] = longestWork;
    state.counters["listing_MiB"] =
        static_cast<double>(w.listing->listing().size()) / (1024.0 * 1024.0);
}

// Peak memory is measured in a process of its own, so no other benchmark's peak counts.
void windowPeakMemory(benchmark::State &state)
{
    const std::string arg = "--lexfold-peak-memory=" + fixtureDirectory(state.range(0));
    double peak = 0;
    for (auto _ : state) {
        char self[] = "/proc/self/exe";
        std::string out = std::filesystem::temp_directory_path() / "lexfold-bench-peak";
        const std::string outArg = "--lexfold-peak-out=" + out;
        char *argv[] = {self, const_cast<char *>(arg.c_str()), const_cast<char *>(outArg.c_str()),
                        nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the measuring process");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        std::FILE *f = std::fopen(out.c_str(), "r");
        if (f != nullptr) {
            if (std::fscanf(f, "%lf", &peak) != 1) {
                peak = 0;
            }
            std::fclose(f);
        }
    }
    state.counters["peak_MiB"] = peak;
}

void sizes(benchmark::internal::Benchmark *b)
{
    for (long n : kSizes) {
        b->Arg(n);
    }
    b->Unit(benchmark::kMillisecond);
}

// The sizes, and ten million entries when LEXFOLD_BENCH_TEN_MILLION is set: that fixture takes
// minutes and ten million inodes to make, so only a run that asks for it makes it.
void sizesAndHuge(benchmark::internal::Benchmark *b)
{
    sizes(b);
    const char *huge = std::getenv("LEXFOLD_BENCH_TEN_MILLION");
    if (huge != nullptr && *huge != '\0' && std::string_view(huge) != "0") {
        b->Arg(10000000);
    }
}

} // namespace

int measurePeakMemory(const std::string &dir, const std::string &out)
{
    Window w;
    w.go(dir);
    w.main->findChild<QAction *>(QStringLiteral("ShAdvanced"))->trigger();
    w.paint();
    std::FILE *f = std::fopen(out.c_str(), "w");
    if (f == nullptr) {
        return 1;
    }
    std::fprintf(f, "%.1f\n", peakResidentMiB());
    std::fclose(f);
    return 0;
}

} // namespace lexfold::bench

BENCHMARK(lexfold::bench::windowSettingChange)
    ->Name("BM_WindowSettingChange")
    ->Apply(lexfold::bench::sizesAndHuge);
BENCHMARK(lexfold::bench::windowScroll)
    ->Name("BM_WindowScroll")
    ->Apply(lexfold::bench::sizesAndHuge);
BENCHMARK(lexfold::bench::windowEndKey)->Name("BM_WindowEndKey")->Apply(lexfold::bench::sizes);
BENCHMARK(lexfold::bench::viewRebuild)
    ->Name("BM_ViewRebuild")
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(lexfold::bench::windowDirectoryChange)
    ->Name("BM_WindowDirectoryChange")
    ->Apply(lexfold::bench::sizes);
BENCHMARK(lexfold::bench::windowReadListing)
    ->Name("BM_WindowReadListing")
    ->Apply(lexfold::bench::sizes);
BENCHMARK(lexfold::bench::windowLoadSettings)
    ->Name("BM_WindowLoadSettings")
    ->Apply(lexfold::bench::sizes);
BENCHMARK(lexfold::bench::windowStart)->Name("BM_WindowStart")->Apply(lexfold::bench::sizes);
BENCHMARK(lexfold::bench::windowTreeStall)
    ->Name("BM_WindowTreeStall/600000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(lexfold::bench::windowPeakMemory)
    ->Name("BM_WindowPeakMemory/advanced")
    ->Apply(lexfold::bench::sizes)
    ->Iterations(1);
