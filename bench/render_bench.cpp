// Headless drawing of a whole 640 x 1136 frame of the demo screen.
#include "app/HeadlessSession.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/sdl/Host.h"
#include "engine/ui/Label.h"
#include "scenes/DemoScene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

mivora::app::Options DemoOptions() {
    mivora::app::Options options;
    options.firstScene = mivora::scenes::DemoScene::Name;
    return options;
}

// Everything already drawn once: the textures of sprites and labels are cached.
void BM_DemoFrame(benchmark::State& state) {
    mivora::app::HeadlessSession session(DemoOptions());
    session.Frames(2);
    auto& host = session.App().GetHost();
    host.DrawNow();
    for (auto _ : state) {
        host.DrawNow();
    }
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A frame in which the long message changes, as when a question types itself out.
void BM_DemoFrameWithChangingText(benchmark::State& state) {
    mivora::app::HeadlessSession session(DemoOptions());
    session.Frames(2);
    auto& host = session.App().GetHost();
    auto* label = session.Engine().Find("Message")->GetComponent<mivora::engine::Label>();
    const std::string text =
        "あなたの性格を１６種類のどうぶつと６つのカラーで診断します。直感で答えてください。";
    std::size_t length = 3;
    for (auto _ : state) {
        length = length + 3 > text.size() ? 3 : length + 3;
        label->Text(text.substr(0, length));
        host.DrawNow();
    }
}
BENCHMARK(BM_DemoFrameWithChangingText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
