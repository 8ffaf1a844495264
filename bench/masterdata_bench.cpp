#include "engine/Engine.h"
#include "engine/VirtualClock.h"
#include "masterdata/MasterDataManager.h"
#include "masterdata/ResourceLoader.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using mivora::masterdata::MasterDataManager;
using mivora::masterdata::ResourceLoader;

// What the first diagnosis of a run pays: every table read from its file and parsed, with both
// run-long caches empty.
void LoadAndParseAllTables(benchmark::State& state) {
    mivora::engine::Engine engine(std::make_unique<mivora::engine::VirtualClock>());
    engine.Assets().Root(MIVORA_SOURCE_ASSETS);
    auto& manager = MasterDataManager::Instance();
    std::size_t records = 0;
    for (auto _ : state) {
        manager.ResetForTests();
        ResourceLoader::Instance().ResetForTests();
        records = manager.MQuestions()->size() + manager.MAnswers()->size() +
                  manager.MQuestionSwitches()->size() + manager.MColorResults()->size() +
                  manager.MAnimalResults()->size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(LoadAndParseAllTables)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
