#include "ads/AdMob.h"
#include "app/Autoplay.h"
#include "app/HeadlessSession.h"
#include "cloud/FirebaseConnerctor.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Files.h"
#include "engine/ui/Button.h"
#include "framework/SceneChanger.h"
#include "platform/cloud/CloudService.h"
#include "scenes/ObjectNames.h"
#include "userdata/Database.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mivora::app {
namespace {

using userdata::ReviewTypes;

// What the app looked like at the moments a user would notice, gathered frame by frame while
// autoplay plays.
struct Visit {
    std::string scene;
    int exeCount = 0;
    ReviewTypes reviewType = ReviewTypes::None;
    bool dialogOpen = false;
    bool bannerShown = false;
    int homeMusicStarts = 0;
    std::vector<std::string> captures; // files in the capture folder
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Audio::ClearPlays(); }

    std::vector<std::string> Captures() {
        std::vector<std::string> names;
        std::string folder = engine::Files::Combine(session.DataDir(), "Capture");
        for (const char* name : {"tavelin_1.png", "tavelin_2.png"}) {
            if (engine::Files::Exists(engine::Files::Combine(folder, name))) {
                names.push_back(name);
            }
        }
        return names;
    }

    Visit Look() {
        Visit visit;
        visit.scene = session.Engine().Scenes().GetActiveScene().Name();
        userdata::Database database;
        visit.exeCount = database.UUser().ExeCount();
        visit.reviewType = database.UUser().ReviewType();
        auto windows = session.Engine().FindAll(scenes::ObjectNames::ReviewWindow, false);
        visit.dialogOpen = !windows.empty();
        ads::AdMob* adMob = ads::AdMob::Instance();
        visit.bannerShown = adMob && adMob->IsBannerShown();
        for (const auto& play : engine::Audio::Plays()) {
            visit.homeMusicStarts += play.path == "Sounds/bgm_home" ? 1 : 0;
        }
        visit.captures = Captures();
        return visit;
    }

    // The result's home button is up and still takes a tap (it takes only one).
    bool HomeOffered() {
        for (engine::Entity* entity :
             session.Engine().FindAll(scenes::ObjectNames::Paths::DetailHome, false)) {
            auto* button = entity->GetComponent<engine::Button>();
            if (button && button->IsInteractable()) {
                return true;
            }
        }
        return false;
    }

    HeadlessSession session;
};

// Two whole rounds on the virtual clock, as a user plays them: each screen is looked at as soon
// as it has started, and the result screen again while its home button is offered.
TEST_F(LoopTest, TwoRoundsFromTitleToResultAndHomeAgain) {
    ASSERT_TRUE(session.Booted());
    std::FILE* out = std::tmpfile();
    Autoplay autoplay(session.App(), 2, 7, out);
    std::vector<Visit> visits;
    std::string scene;
    bool looked = false;
    std::map<int, Visit> beforeHome; // by round, the result screen at the home tap
    while (autoplay.AfterFrame() && session.Frames(1)) {
        std::string now = session.Engine().Scenes().GetActiveScene().Name();
        if (now != scene) {
            scene = now;
            looked = false;
        }
        // The first frame after the change of scene has finished, before any tap can land.
        auto* changer = framework::SceneChanger::Instance();
        if (!looked && scene != "Entry" && !changer->IsTransitioning() && changer->PendingRequests() == 0) {
            visits.push_back(Look());
            looked = true;
        }
        if (scene == "Result" && HomeOffered()) {
            beforeHome[autoplay.RoundsFinished() + 1] = Look();
        }
        ASSERT_LT(session.Engine().Time(), 600.0);
    }
    EXPECT_EQ(autoplay.ExitCode(), 0);
    EXPECT_EQ(autoplay.ResultsPrinted(), 2);

    std::vector<std::string> scenes;
    for (const Visit& v : visits) {
        scenes.push_back(v.scene);
    }
    ASSERT_EQ(scenes, (std::vector<std::string>{"Title", "Question", "Result", "Title", "Question", "Result",
                                                "Title"}));
    // The first visit makes the review due without asking; the second asks.
    EXPECT_EQ(visits[0].reviewType, ReviewTypes::Show);
    EXPECT_FALSE(visits[0].dialogOpen);
    EXPECT_TRUE(visits[3].dialogOpen);
    // Each play counts one diagnosis.
    EXPECT_EQ(visits[1].exeCount, 1);
    EXPECT_EQ(visits[4].exeCount, 2);
    // The banner goes with the result screen and comes back with the home screen, which keeps it
    // up through the questions; the home music starts again with every visit.
    EXPECT_TRUE(visits[1].bannerShown);
    EXPECT_FALSE(visits[2].bannerShown);
    EXPECT_TRUE(visits[4].bannerShown);
    EXPECT_FALSE(visits[5].bannerShown);
    ASSERT_TRUE(session.Frames(10));
    EXPECT_TRUE(ads::AdMob::Instance()->IsBannerShown());
    EXPECT_EQ(visits[0].homeMusicStarts, 1);
    EXPECT_EQ(visits[3].homeMusicStarts, 2);
    EXPECT_EQ(visits[6].homeMusicStarts, 3);
    // Each round's screenshot is there until its home tap, and gone after it.
    EXPECT_EQ(beforeHome[1].captures, std::vector<std::string>{"tavelin_1.png"});
    EXPECT_EQ(beforeHome[2].captures, std::vector<std::string>{"tavelin_2.png"});
    EXPECT_TRUE(visits[3].captures.empty());
    EXPECT_TRUE(visits[6].captures.empty());

    // Two records, each under its own key, both carrying this user's id.
    std::set<std::string> keys;
    std::vector<nlohmann::json> bodies;
    for (const auto& item : cloud::FirebaseConnerctor::Instance().Service().Queue().Items()) {
        if (item.Key.rfind("Results/", 0) == 0) {
            keys.insert(item.Key);
            bodies.push_back(nlohmann::json::parse(item.Body));
        }
    }
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(keys.size(), 2u);
    userdata::Database database;
    for (const auto& body : bodies) {
        EXPECT_EQ(body.at("UUserId"), database.UUser().Id());
        EXPECT_GE(body.at("AnimalType").get<int>(), 1);
        EXPECT_GE(body.at("ColorType").get<int>(), 1);
    }

    // What autoplay printed: one line per round, as the diagnosis logged it.
    std::rewind(out);
    char line[256];
    int lines = 0;
    while (std::fgets(line, sizeof(line), out)) {
        EXPECT_EQ(std::string(line).rfind("ColorType: ", 0), 0u) << line;
        EXPECT_TRUE(session.Log().Contains(std::string(line).substr(0, std::string(line).size() - 1)));
        ++lines;
    }
    EXPECT_EQ(lines, 2);
    std::fclose(out);
}

} // namespace
} // namespace mivora::app
