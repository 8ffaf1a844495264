// The reading of a screen for the page's semantics (engine::SemanticsTree), on the question
// screen with its twelve answers: what an active frame of the page costs on top of its own work.
// A frame in which nothing changed reads nothing.
#include "app/Finger.h"
#include "app/HeadlessSession.h"
#include "engine/ui/SemanticsTree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_ReadTheQuestionScreen(benchmark::State& state) {
    mivora::app::HeadlessSession session;
    session.Wait(1.0);
    std::string why;
    mivora::app::Finger finger(session);
    finger.Tap("PlayButton", why);
    session.Wait(3.0);
    // The gender, then the birth month: twelve answers and the question typed out.
    finger.Tap("AnswerTwo/Answer0", why);
    session.Wait(3.0);
    mivora::engine::SemanticsTree tree;
    tree.Update();
    if (tree.Nodes().size() < 14) {
        state.SkipWithError(("the question screen is not up: " + why).c_str());
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.Update());
    }
}
BENCHMARK(BM_ReadTheQuestionScreen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
