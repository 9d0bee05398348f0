// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexfold::bench {

// Directory sizes every benchmark runs at.
inline constexpr long kSizes[] = {10000, 100000, 1000000};

// The kinds of fixture directory. Plain: one entry in fifty a subdirectory, the files
// "File 0000001.txt" and "File 0000003.tar.gz". Photos: one in a hundred a subdirectory, the
// files "photo_0000002.JPG" (every one needs folding) and "notes 0000003.tar.gz", and one in
// twenty "Ärger 0000001.txt", a name that is not ASCII.
enum class Fixture { Plain, Photos };

// A directory of `count` entries of that kind, made once under $LEXFOLD_BENCH_DIR (default
// /tmp/lexfold-bench) and reused by later runs.
const std::string &fixtureDirectory(long count, Fixture kind = Fixture::Plain);

// An empty directory to move away to.
const std::string &emptyDirectory();

// The names of such a directory as a sorted entry list, directories bracketed.
const std::vector<std::string> &syntheticEntries(long count);

// This process's peak resident memory, in MiB.
double peakResidentMiB();

} // namespace lexfold::bench
