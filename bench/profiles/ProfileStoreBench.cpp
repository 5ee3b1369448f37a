// Load and save of a large profiles.dat: 1,000 profiles of 480 tickers each.

#include "profiles/ProfileStore.h"

#include "../../tests/files/TestDirectory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace orvex;

namespace {

constexpr int kProfiles = 1000;
constexpr int kTickers = 480;

// A scratch directory for the benchmark's file, removed when the process ends.
const TestDirectory& Scratch()
{
    static const TestDirectory scratch;
    return scratch;
}

std::string StorePath()
{
    return Scratch() / "profiles.dat";
}

void Fill(ProfileStore& store)
{
    auto locked = store.Lock();
    locked.currentProfile = "P0";
    locked.currentFormat = "Basic";
    for (int p = 0; p < kProfiles; ++p) {
        auto profile = std::make_shared<Profile>();
        profile->name = "P" + std::to_string(p);
        profile->entries.resize(kTickers);
        for (int t = 0; t < kTickers; ++t) {
            TickerEntry& entry = profile->entries[static_cast<std::size_t>(t)];
            entry.symbol = "T" + std::to_string(t);
            entry.shares = t;
            entry.costPerShare = 12.5f + static_cast<float>(t);
            entry.lastHigh = 130.25f;
        }
        locked.Put(std::move(profile));
    }
}

void BM_SaveStore(benchmark::State& state)
{
    ProfileStore store(StorePath());
    Fill(store);
    for (auto _ : state) {
        if (store.Save() != 1) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(StorePath())));
}
BENCHMARK(BM_SaveStore)->Unit(benchmark::kMillisecond);

void BM_LoadStore(benchmark::State& state)
{
    {
        ProfileStore store(StorePath());
        Fill(store);
        if (store.Save() != 1) {
            state.SkipWithError("save failed");
            return;
        }
    }
    for (auto _ : state) {
        ProfileStore store(StorePath());
        store.Load();
        benchmark::DoNotOptimize(store.Lock().Profiles().size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(StorePath())));
}
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
