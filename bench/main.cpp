// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

// lexfold-bench: the engine's and the window's benchmarks in one Google Benchmark binary.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <string_view>

#ifdef LEXFOLD_BENCH_WINDOW
#include <QApplication>
namespace lexfold::bench {
int measurePeakMemory(const std::string &dir, const std::string &out);
}
#endif

int main(int argc, char **argv)
{
#ifdef LEXFOLD_BENCH_WINDOW
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    std::string peakDir;
    std::string peakOut;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--lexfold-peak-memory=")) {
            // Everything after the first '=' is the value, so a value holding '=' stays whole:
            // "--lexfold-peak-memory=a=b" gives "a=b".
            peakDir = arg.substr(arg.find('=') + 1);
        } else if (arg.starts_with("--lexfold-peak-out=")) {
            peakOut = arg.substr(arg.find('=') + 1);
        }
    }
    // A peak-memory directory replaces the benchmark run, and the measurement's return value is
    // the exit status.
    if (!peakDir.empty()) {
        return lexfold::bench::measurePeakMemory(peakDir, peakOut);
    }
#endif
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it recognises from argv; anything left makes the exit status 1
    // before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
