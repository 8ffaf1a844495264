#include "app/Autoplay.h"
#include "app/HeadlessSession.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/ObjectNames.h"
#include "support/AdFill.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace mivora::app {
namespace {

constexpr int Rounds = 5;

// One autoplay run on a fresh app, with the scenes it loaded in order and what it printed.
struct Played {
    int exitCode = -1;
    int results = 0;
    int roundsFinished = 0;
    std::vector<std::string> loads;
    std::vector<std::string> lines;
};

Played Play(std::uint64_t seed, const char* fill,
            const std::function<void(HeadlessSession&)>& everyFrame = {}) {
    testing::AdFill adFill(fill);
    Options options;
    options.seed = seed;
    options.seedGiven = true;
    HeadlessSession session(options);
    Played played;
    if (!session.Booted()) {
        ADD_FAILURE() << "the app did not boot";
        return played;
    }
    auto& scenes = session.Engine().Scenes();
    auto connection =
        scenes.sceneLoaded.Connect([&](engine::Scene scene) { played.loads.push_back(scene.Name()); });
    std::FILE* out = std::tmpfile();
    Autoplay autoplay(session.App(), Rounds, seed, out, stderr);
    // The virtual-time limit only ends a run that went wrong; autoplay reports a stuck screen itself.
    while (session.Engine().Time() < 3600.0 && session.Frames(1) && autoplay.AfterFrame()) {
        if (everyFrame) {
            everyFrame(session);
        }
    }
    scenes.sceneLoaded.Disconnect(connection);
    played.exitCode = autoplay.ExitCode();
    played.results = autoplay.ResultsPrinted();
    played.roundsFinished = autoplay.RoundsFinished();
    std::rewind(out);
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) {
        played.lines.emplace_back(buffer);
    }
    std::fclose(out);
    return played;
}

// Start-up loads the common scene and the title; then every round goes questions, result and
// back home. No scene comes twice in a row, which is what a tap taken twice on the way out of
// a screen would do.
std::vector<std::string> ExpectedLoads() {
    std::vector<std::string> loads = {"Common", "Title"};
    for (int i = 0; i < Rounds; ++i) {
        loads.insert(loads.end(), {"Question", "Result", "Title"});
    }
    return loads;
}

class AutoplaySeeds : public ::testing::TestWithParam<std::tuple<int, const char*>> {};

TEST_P(AutoplaySeeds, PlaysEveryRoundAndComesHome) {
    auto [seed, fill] = GetParam();
    Played played = Play(static_cast<std::uint64_t>(seed), fill);
    EXPECT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.results, Rounds);
    EXPECT_EQ(played.roundsFinished, Rounds);
    EXPECT_EQ(played.loads, ExpectedLoads());
    ASSERT_EQ(played.lines.size(), static_cast<std::size_t>(Rounds));
    for (const std::string& line : played.lines) {
        EXPECT_EQ(line.rfind("ColorType: ", 0), 0u) << line;
    }
}

// One test case per seed and fill, so ctest runs them side by side. Without house ads the way
// home has no ad to wait for and the review dialog comes up on the second visit of the title.
INSTANTIATE_TEST_SUITE_P(Table, AutoplaySeeds,
                         ::testing::Combine(::testing::Range(1, 21), ::testing::Values("house", "none")),
                         [](const ::testing::TestParamInfo<AutoplaySeeds::ParamType>& info) {
                             return "seed" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param);
                         });

// An app whose home button took every tap loaded the title once per tap; autoplay counts the
// rounds by the screens it sees, so it still starts the next round and finishes all of them.
TEST(AutoplayTest, KeepsCountWhenTheHomeButtonTakesEveryTap) {
    Played played = Play(1, "none", [](HeadlessSession& session) {
        for (engine::Entity* entity :
             session.Engine().FindAll(scenes::ObjectNames::Paths::DetailHome, false)) {
            entity->GetComponent<engine::Button>()->Enabled(true);
        }
    });
    EXPECT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.results, Rounds);
    EXPECT_EQ(played.roundsFinished, Rounds);
}

} // namespace
} // namespace mivora::app
