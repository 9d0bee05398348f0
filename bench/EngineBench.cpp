// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fixtures.h"

#include "listing/Listing.h"
#include "platform/EntryList.h"
#include "platform/Mask.h"

#include <benchmark/benchmark.h>

namespace {

using lexfold::listing::ListingSettings;

// Times only buildListing: the names and the string_view vector over them are made before the
// loop, so neither fixture generation nor copying falls inside the measured region.
void rebuild(benchmark::State &state, bool advanced)
{
    // syntheticEntries keeps its vectors in a static map, so this reference, and the string_views
    // taken from it on the next line, stay valid for the whole process.
    const auto &names = lexfold::bench::syntheticEntries(state.range(0));
    const std::vector<std::string_view> entries(names.begin(), names.end());
    ListingSettings settings = ListingSettings::startup();
    settings.advanced = advanced;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = lexfold::listing::buildListing(entries, settings);
        // Each iteration builds from the same input and settings, so the last size stands for
        // every iteration.
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // Reported in MiB, e.g. 52,428,800 bytes gives 50.0.
    state.counters["listing_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    // Items are iterations times entries, so the reported rate is entries per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A listing that writes every entry's size and date: the reading, the details and the rebuild.
void detailedListing(benchmark::State &state)
{
    // The fixture is made or reused before timing starts; inside the loop each iteration reads the
    // directory, fetches the details and builds the listing.
    const std::string &dir = lexfold::bench::fixtureDirectory(state.range(0));
    ListingSettings settings = ListingSettings::startup();
    settings.advanced = true;
    // Every file line carries name, size and date separated by semicolons and ending in CRLF,
    // which forces the details to be fetched for each entry.
    settings.fileTemplate = "<#name>;<#size>;<#date>\r\n";
    for (auto _ : state) {
        const auto list = lexfold::platform::EntryList::read(dir, lexfold::platform::Mask("*.*"));
        const auto details = list.details(dir);
        const std::string out = lexfold::listing::buildListing(list, settings, details);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The mask is built once outside the loop, so only EntryList::read is timed.
void readDirectory(benchmark::State &state, const char *mask, lexfold::bench::Fixture kind)
{
    const std::string &dir = lexfold::bench::fixtureDirectory(state.range(0), kind);
    const lexfold::platform::Mask m(mask);
    std::size_t count = 0;
    for (auto _ : state) {
        const auto list = lexfold::platform::EntryList::read(dir, m);
        // With a narrowing mask the matched count can be below state.range(0); the entries counter
        // reports what matched, while the item rate still counts every directory entry.
        count = list.count();
        benchmark::DoNotOptimize(count);
    }
    state.counters["entries"] = static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Registers each of kSizes as an argument and reports in milliseconds.
void sizes(benchmark::internal::Benchmark *b)
{
    for (long n : lexfold::bench::kSizes) {
        b->Arg(n);
    }
    b->Unit(benchmark::kMillisecond);
}

} // namespace

// The captured bool becomes the advanced argument; Name replaces the name BENCHMARK_CAPTURE would
// generate.
BENCHMARK_CAPTURE(rebuild, basic, false)->Name("BM_Rebuild/basic")->Apply(sizes);
BENCHMARK_CAPTURE(rebuild, advanced, true)->Name("BM_Rebuild/advanced")->Apply(sizes);
BENCHMARK(detailedListing)->Name("BM_DetailedListing")->Apply(sizes);
BENCHMARK_CAPTURE(readDirectory, all, "*.*", lexfold::bench::Fixture::Plain)
    ->Name("BM_ReadDir")
    ->Apply(sizes);
BENCHMARK_CAPTURE(readDirectory, two_patterns, "*.txt;folder-*", lexfold::bench::Fixture::Plain)
    ->Name("BM_ReadDir/two_patterns")
    ->Apply(sizes);
BENCHMARK_CAPTURE(readDirectory, photos, "*.*", lexfold::bench::Fixture::Photos)
    ->Name("BM_ReadDir/photos")
    ->Apply(sizes);
