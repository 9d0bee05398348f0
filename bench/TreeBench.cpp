// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fixtures.h"
#include "TreeFixtures.h"

#include "listing/ListingSettings.h"
#include "platform/TreeListingRun.h"

#include <benchmark/benchmark.h>

namespace {

using lexfold::bench::TreeFixture;

// The whole tree's listing with the start-up settings, written to nowhere: the walk, the order
// and the text, as the lister makes them.
void treeListing(benchmark::State &state, TreeFixture kind)
{
    const std::string &dir = lexfold::bench::treeFixture(kind);
    lexfold::listing::ListingSettings settings = lexfold::listing::ListingSettings::startup();
    settings.depth = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        lexfold::platform::writeTreeListing(
            dir, settings, [&bytes](std::string_view piece) { bytes += piece.size(); });
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["listing_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_MiB"] = lexfold::bench::peakResidentMiB();
}

} // namespace

BENCHMARK_CAPTURE(treeListing, tree, TreeFixture::Tree)
    ->Name("BM_TreeListing/tree")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(treeListing, deep, TreeFixture::DeepChain)
    ->Name("BM_TreeListing/deep")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(treeListing, wide, TreeFixture::WideLevel)
    ->Name("BM_TreeListing/wide")
    ->Unit(benchmark::kMillisecond);
