#include "rx/Rx.h"

#include <benchmark/benchmark.h>

namespace {

using namespace mivora::rx;

// Five operators between a source and its subscriber, the length of a typical click chain.
template <class Source> auto FiveOperators(Source source, int& sideEffects) {
    return source.Map([](int v) { return v + 1; })
        .Filter([](int v) { return v > 0; })
        .Tap([&sideEffects](int) { ++sideEffects; })
        .Map([](int v) { return v * 2; })
        .First();
}

// Subscribing delivers at once (a Return source), then the subscription is disposed.
void SubscribeDeliverDisposeCold(benchmark::State& state) {
    int sideEffects = 0;
    long long sum = 0;
    auto chain = FiveOperators(Return(1), sideEffects);
    for (auto _ : state) {
        Disposable d = chain.Subscribe([&sum](int v) { sum += v; });
        d.Dispose();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["values"] = static_cast<double>(sideEffects);
}
BENCHMARK(SubscribeDeliverDisposeCold);

// A hot source: subscribe, push one value through, dispose.
void SubscribeDeliverDisposeHot(benchmark::State& state) {
    int sideEffects = 0;
    long long sum = 0;
    Subject<int> subject;
    auto chain = FiveOperators(subject.AsObservable(), sideEffects);
    for (auto _ : state) {
        Disposable d = chain.Subscribe([&sum](int v) { sum += v; });
        subject.OnNext(1);
        d.Dispose();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(SubscribeDeliverDisposeHot);

} // namespace

BENCHMARK_MAIN();
