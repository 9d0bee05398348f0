#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexfold::bench {

// Directory sizes every benchmark runs at.
inline constexpr long kSizes[] = {10000, 100000, 1000000};

// A directory of `count` entries, one in fifty a subdirectory, made once under
// $LEXFOLD_BENCH_DIR (default /tmp/lexfold-bench) and reused by later runs.
const std::string &fixtureDirectory(long count);

// An empty directory to move away to.
const std::string &emptyDirectory();

// The names of such a directory as a sorted entry list, directories bracketed.
const std::vector<std::string> &syntheticEntries(long count);

// This process's peak resident memory, in MiB.
double peakResidentMiB();

} // namespace lexfold::bench
