/*
 * Tests loading and unloading scenes by name, and the signals that announce it. Builders
 * registered in SetUp fill a scene when it is loaded; "Title" holds a Probe that notes what it
 * sees on waking. Requests only return an operation, and the work is done at the end of a later
 * frame, so the tests step frames between asking and checking. The list seen collects wake-ups,
 * notifications and completions to compare their order.
 */
#include "EngineFixture.h"
#include "engine/Entity.h"

#include <string>
#include <vector>

namespace mivora::engine {
namespace {

class Probe : public Component {
public:
    explicit Probe(std::vector<std::string>* seen) : seen_(seen) {}

protected:
    void Awake() override {
        // The whole scene exists by the time anything in it wakes.
        seen_->push_back("awake children=" + std::to_string(GetEntity().ChildCount()));
    }

private:
    std::vector<std::string>* seen_;
};

class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->Scenes().RegisterBuilder("Entry", [](Scene) {});
        engine->Scenes().RegisterBuilder("Title", [this](Scene scene) {
            Entity* root = scene.CreateRoot("Canvas");
            // Added before the child, yet the probe is expected to report one child, so waking has
            // to wait until the builder has finished.
            root->AddComponent<Probe>(&seen);
            root->CreateChild("Logo");
        });
        engine->Scenes().LoadFirstScene("Entry");
    }
    std::vector<std::string> seen;
};

TEST_F(SceneManagerTest, LoadCompletesOnALaterFrameWithNotificationFirst) {
    auto& scenes = engine->Scenes();
    // Expected after the scene's components have woken and before the operation's own completion
    // callback, so a listener finds a scene that is ready.
    scenes.sceneLoaded.Connect([this](Scene s) { seen.push_back("loaded " + s.Name()); });
    auto op = scenes.LoadSceneAsync("Title");
    op->OnCompleted([this](const AsyncOperation&) { seen.push_back("completed"); });
    EXPECT_FALSE(op->IsDone());
    Frames(1); // asked during no frame: the first frame's end completes it
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(seen, (std::vector<std::string>{"awake children=1", "loaded Title", "completed"}));
    EXPECT_TRUE(scenes.GetSceneByName("Title").IsValid());
    // Loading a further scene does not make it the active one.
    EXPECT_EQ(scenes.GetActiveScene().Name(), "Entry");
}

TEST_F(SceneManagerTest, RequestInsideAFrameCompletesOnTheNextFrame) {
    auto& scenes = engine->Scenes();
    std::shared_ptr<AsyncOperation> op;
    auto id = engine->onLateUpdate.Connect([&] {
        // The handler runs every frame; the check keeps it to a single request.
        if (!op) {
            op = scenes.LoadSceneAsync("Title");
        }
    });
    Frames(1);
    ASSERT_TRUE(op);
    // The frame that made the request has ended without completing it, unlike a request made
    // between frames, which the next frame's end completes.
    EXPECT_FALSE(op->IsDone());
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    // The handler captures locals by reference, so it must not stay connected past this test.
    engine->onLateUpdate.Disconnect(id);
}

TEST_F(SceneManagerTest, UnknownSceneFailsWithTheNameLogged) {
    auto op = engine->Scenes().LoadSceneAsync("Nowhere");
    Frames(2);
    // A failed operation is done as well, so code that waits on IsDone does not hang; Failed tells
    // the two outcomes apart.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_TRUE(log->Contains("Nowhere"));
    EXPECT_EQ(log->CountAtLevel(LogLevel::Error), 1);
}

TEST_F(SceneManagerTest, UnloadNotifiesWithTheNameAndInvalidatesTheHandle) {
    auto& scenes = engine->Scenes();
    scenes.LoadSceneAsync("Title");
    Frames(1);
    Scene title = scenes.GetSceneByName("Title");
    std::string unloaded;
    auto id = scenes.sceneUnloaded.Connect([&](Scene s) { unloaded = s.Name(); });
    auto op = scenes.UnloadSceneAsync(title);
    // The request alone changes nothing; the handle stays valid until the frame carries out the
    // unload.
    EXPECT_TRUE(title.IsValid());
    Frames(1);
    EXPECT_EQ(unloaded, "Title");
    EXPECT_FALSE(title.IsValid());
    // The handle still knows its name after the unload, so listeners and logs can use it.
    EXPECT_EQ(title.Name(), "Title");
    scenes.sceneUnloaded.Disconnect(id);
}

TEST_F(SceneManagerTest, NoNotificationAfterDisconnect) {
    auto& scenes = engine->Scenes();
    int count = 0;
    auto id = scenes.sceneLoaded.Connect([&](Scene) { ++count; });
    scenes.LoadSceneAsync("Title");
    Frames(1);
    scenes.sceneLoaded.Disconnect(id);
    // The same scene is loaded again, so a handler that was still connected would bring the count
    // to 2.
    scenes.LoadSceneAsync("Title");
    Frames(1);
    EXPECT_EQ(count, 1);
}

TEST(SignalTest, HandlerMayDisconnectAnotherDuringEmit) {
    Signal<int> signal;
    std::vector<int> got;
    Signal<int>::Connection second = 0;
    signal.Connect([&](int v) {
        got.push_back(v);
        // Captured by reference, so this reads the connection assigned further down and not the
        // initial 0.
        signal.Disconnect(second);
    });
    second = signal.Connect([&](int v) { got.push_back(v * 10); });
    signal.Emit(1);
    signal.Emit(2);
    // A removed handler is skipped even within the emit that is running: otherwise 10 would follow
    // 1. The second emit disconnects the same connection again, which does no harm.
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace mivora::engine
