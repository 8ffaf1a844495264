/*
 * Times one update of the tween manager under load, first with standalone tweens, then with tweens
 * grouped in sequences. Each benchmark makes a local manager current, builds tweens over vectors
 * it owns, and updates once untimed before the measured loop.
 */
#include "tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace mivora;
using namespace mivora::tween;

// One frame of the tween manager with this many tweens running (long enough never to finish).
void UpdateRunningTweens(benchmark::State& state) {
    TweenManager manager;
    // Set before any tween is made: To takes no manager, and the tweens must land in this one.
    TweenManager::SetCurrent(&manager);
    auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> alphas(count);
    std::vector<Vector2> positions(count);
    for (std::size_t i = 0; i < count; ++i) {
        // With a count of 10000 this gives 5000 float tweens and 5000 Vector2 tweens with elastic
        // easing.
        if (i % 2 == 0) {
            To([&alphas, i] { return alphas[i]; }, [&alphas, i](float v) { alphas[i] = v; }, 1.0f, 1.0e6f);
        } else {
            To([&positions, i] { return positions[i]; }, [&positions, i](Vector2 v) { positions[i] = v; },
               Vector2(640, 1136), 1.0e6f)
                ->SetEase(EaseType::OutElastic);
        }
    }
    // Kept outside the timed loop, so work done only in the first update is not measured.
    manager.Update(1.0f / 60.0f);
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(alphas.data());
    benchmark::DoNotOptimize(positions.data());
    state.counters["running"] = static_cast<double>(manager.ActiveCount());
    // The manager is a local, so the current pointer must be cleared before it goes away.
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(UpdateRunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same count inside sequences of ten joined moves each.
void UpdateRunningSequences(benchmark::State& state) {
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count);
    for (std::size_t i = 0; i < count; i += 10) {
        auto sequence = Sequence::Create();
        // The second bound covers a count that is not a multiple of ten: 25 would give groups of
        // 10, 10 and 5.
        for (std::size_t j = i; j < i + 10 && j < count; ++j) {
            sequence->Join(To([&values, j] { return values[j]; }, [&values, j](float v) { values[j] = v; },
                              1.0f, 1.0e6f));
        }
    }
    manager.Update(1.0f / 60.0f);
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(values.data());
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(UpdateRunningSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
