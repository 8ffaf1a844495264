/*
 * Boots small engines holding a "Boot" and a "Common" scene and checks the order in which start-up
 * reaches the common scene, the cloud client and the first scene. The scene's controller and the
 * recording client append to one event list, and the tests step the engine until the list is long
 * enough, then compare it whole, so an extra or misplaced event fails. The client and the expected
 * asset packs are set outside the engine and outlive it, so TearDown clears them between tests.
 */
#include "framework/EntryProcess.h"
#include "engine/EngineFixture.h"
#include "engine/Entity.h"
#include "engine/LateAssets.h"
#include "engine/Log.h"
#include "engine/VirtualClock.h"
#include "framework/ICloudClient.h"
#include "framework/SceneBase.h"
#include "framework/SceneChanger.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mivora::framework {
namespace {

// Lives as long as the process, so SetUp empties it; entries left by an earlier test would end the
// waits on its size too soon.
std::vector<std::string> events;

class Controller : public SceneBase {
public:
    // Records before calling the base, so the entry precedes whatever the base does with the sink.
    void SceneAwake(std::any context, std::any history, rx::ObserverPtr<rx::Unit> sink) override {
        events.push_back("Boot.Awake");
        SceneBase::SceneAwake(context, history, sink);
    }
};

// Writes down what the world looked like when it was started.
class RecordingClient : public ICloudClient {
public:
    // Looks for the common scene at the moment of the call, so the recorded text itself carries
    // the order of the two.
    void Init() override {
        bool common =
            engine::Engine::Current().Scenes().GetSceneByName(EntryProcess::CommonSceneName).IsValid();
        events.push_back(common ? "Init after Common" : "Init before Common");
    }
};

class EntryProcessTest : public engine::EngineFixture {
protected:
    void SetUp() override {
        events.clear();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EntryProcess::CloudClient(nullptr);
        engine::LateAssets::ResetForTests();
        EngineFixture::TearDown();
    }
    // A fresh engine whose first scene carries a controller, run until that scene is set up.
    void Boot() {
        Start();
        ASSERT_TRUE(RunUntil([] { return SceneChanger::Instance()->Initialized(); }));
    }
    void Start() {
        // Destroys the old engine first; plain assignment would build the new one while the old
        // one is still alive.
        engine.reset();
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::VirtualClock>());
        engine->Scenes().RegisterBuilder(
            "Boot", [](engine::Scene scene) { scene.CreateRoot("Controller")->AddComponent<Controller>(); });
        engine->Scenes().RegisterBuilder("Common",
                                         [](engine::Scene scene) { scene.CreateRoot("SystemCanvas"); });
        engine->Scenes().LoadFirstScene("Boot");
    }
    // Counts by name over all loaded scenes, because a lookup by name would not reveal a second
    // copy.
    int CommonScenes() {
        int count = 0;
        for (int i = 0; i < engine->Scenes().SceneCount(); ++i) {
            count += engine->Scenes().GetSceneAt(i).Name() == EntryProcess::CommonSceneName ? 1 : 0;
        }
        return count;
    }
};

TEST_F(EntryProcessTest, TheClientStartsOncePerEngineAfterCommonAndBeforeTheFirstScene) {
    EntryProcess::CloudClient(std::make_shared<RecordingClient>());
    Boot();
    // Being initialised does not yet mean the first scene has awoken, so the test waits for both
    // entries.
    ASSERT_TRUE(RunUntil([] { return events.size() >= 2; }));
    EXPECT_EQ((std::vector<std::string>{"Init after Common", "Boot.Awake"}), events);

    // A changer made again in the same engine finds "Common" in place and the client started.
    SceneChanger::DeleteInstance();
    engine->Step();
    events.clear();
    ASSERT_TRUE(RunUntil([] { return SceneChanger::Instance()->Initialized(); }));
    ASSERT_TRUE(RunUntil([] { return !events.empty(); }));
    EXPECT_EQ((std::vector<std::string>{"Boot.Awake"}), events);
    EXPECT_EQ(CommonScenes(), 1);

    // The next engine in this process is a new run.
    events.clear();
    Boot();
    ASSERT_TRUE(RunUntil([] { return events.size() >= 2; }));
    EXPECT_EQ((std::vector<std::string>{"Init after Common", "Boot.Awake"}), events);
}

TEST_F(EntryProcessTest, CommonAndTheClientWaitForTheResourcesStillOnTheirWay) {
    std::vector<std::vector<std::string>> waits;
    engine::LateAssets::OnWaiting(
        [&waits](const std::vector<std::string>& packs) { waits.push_back(packs); });
    // Expected before Start, so the pack is already missing when start-up asks for it.
    engine::LateAssets::Expect({"title", {"Fonts/Title/NotoSansCJK-Bold"}, {"Common", "Title"}});
    EntryProcess::CloudClient(std::make_shared<RecordingClient>());
    // Start and not Boot: Boot waits for the changer to be initialised, which cannot happen while
    // "title" is missing.
    Start();
    for (int frame = 0; frame < 30; ++frame) {
        engine->Step();
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(engine->Scenes().GetSceneByName(EntryProcess::CommonSceneName).IsValid());
    EXPECT_FALSE(SceneChanger::Instance()->Initialized());
    // One entry after thirty frames: the wait is announced once, not on each frame. The empty list
    // added after the arrival marks its end.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"title"}}), waits);

    engine::LateAssets::Arrived("title");
    ASSERT_TRUE(RunUntil([] { return events.size() >= 2; }));
    EXPECT_EQ((std::vector<std::string>{"Init after Common", "Boot.Awake"}), events);
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"title"}, {}}), waits);
    EXPECT_EQ(CommonScenes(), 1);
}

TEST_F(EntryProcessTest, WithoutAClientTheStartUpRunsOffline) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return !events.empty(); }));
    EXPECT_EQ((std::vector<std::string>{"Boot.Awake"}), events);
    EXPECT_TRUE(engine->Scenes().GetSceneByName(EntryProcess::CommonSceneName).IsValid());
    EXPECT_EQ(log->Count("no cloud client to start"), 1);
}

} // namespace
} // namespace mivora::framework
