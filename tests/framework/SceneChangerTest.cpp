/*
 * Drives SceneChanger through whole scene changes and checks what each scene's controller is told,
 * in which order, and on which frames. Next and Prev only queue a request; the change happens
 * while the engine is stepped, so a test asks, runs until idle and then reads the results.
 * Controllers write to a shared event list and keep the last context and history they received,
 * and SetUp clears both before the fixture boots. Every test starts with "Boot" active and its
 * start-up events already in the list.
 */
#include "framework/SceneChanger.h"
#include "engine/EngineFixture.h"
#include "engine/Entity.h"
#include "engine/LateAssets.h"
#include "engine/Log.h"
#include "framework/ImmediateTransition.h"
#include "framework/SceneBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mivora::framework {
namespace {

using rx::Unit;

// Holds entries such as "A.Awake" from all scenes in one sequence, so the order between a leaving
// and an entering scene can be compared.
std::vector<std::string> events;

// Tests compare the address of a shared payload and not its value, which proves that the object
// itself was passed on and not a copy.
struct Payload {
    int value = 0;
};

// A scene controller that writes what it receives into the event list.
class Controller : public SceneBase {
public:
    void SceneAwake(std::any context, std::any history, rx::ObserverPtr<Unit> sink) override {
        // Stored before the base call and without looking inside, so a test can also see that
        // nothing was passed: has_value is then false.
        lastContext = context;
        lastHistory = history;
        events.push_back(GetEntity().GetScene().Name() + ".Awake");
        SceneBase::SceneAwake(context, history, sink);
    }
    void SceneStart() override {
        events.push_back(GetEntity().GetScene().Name() + ".Start");
        SceneBase::SceneStart();
    }
    void SceneDestroy() override {
        events.push_back(GetEntity().GetScene().Name() + ".Destroy");
        SceneBase::SceneDestroy();
    }
    // Static because the controllers are destroyed with their scenes, while the tests read the
    // values after the change.
    static std::any lastContext;
    static std::any lastHistory;
};
std::any Controller::lastContext;
std::any Controller::lastHistory;

// Counts its calls and plays each half over a number of frames.
class CountingTransition : public Transition {
public:
    // Only counts. Neither half gives the changer anything to wait for, so the frames a test sees
    // are those of the change itself.
    rx::CompletionStream Begin() override {
        ++begins;
        return rx::ReturnUnit();
    }
    rx::CompletionStream OnSceneAwakeFinished() override {
        ++awakeFinished;
        return rx::ReturnUnit();
    }
    int begins = 0;
    int awakeFinished = 0;
};

class SceneChangerTest : public engine::EngineFixture {
protected:
    void SetUp() override {
        events.clear();
        Controller::lastContext.reset();
        Controller::lastHistory.reset();
        EngineFixture::SetUp();
        // The three scenes share one controller class and are told apart by the scene name in the
        // event. "Common" gets no controller and so never appears in the list.
        for (const char* name : {"Boot", "A", "B"}) {
            engine->Scenes().RegisterBuilder(name, [](engine::Scene scene) {
                scene.CreateRoot("Controller")->AddComponent<Controller>();
            });
        }
        engine->Scenes().RegisterBuilder("Common",
                                         [](engine::Scene scene) { scene.CreateRoot("SystemCanvas"); });
        engine->Scenes().LoadFirstScene("Boot");
        ASSERT_TRUE(RunUntil([] { return SceneChanger::Instance()->Initialized(); }));
        // The first scene is set up from the dispatcher once the changer is initialised.
        ASSERT_TRUE(RunUntil([] { return !events.empty(); }));
        // Lets the start-up finish completely, so that a test's first request does not meet a
        // change still under way.
        ASSERT_TRUE(RunUntilIdle());
    }
    void TearDown() override {
        // Expected packs are kept outside the engine; left in place, they would hold up scenes in
        // the next test.
        engine::LateAssets::ResetForTests();
        EngineFixture::TearDown();
    }
    SceneChanger& Changer() { return *SceneChanger::Instance(); }
    bool RunUntilIdle() {
        // Both conditions are needed: a request just made is pending but not yet in transition,
        // and the last one under way is no longer pending.
        return RunUntil([this] { return !Changer().IsTransitioning() && Changer().PendingRequests() == 0; });
    }
    std::string Active() { return engine->Scenes().GetActiveScene().Name(); }
};

TEST_F(SceneChangerTest, StartupSetsUpTheFirstSceneWithoutContext) {
    EXPECT_EQ((std::vector<std::string>{"Boot.Awake", "Boot.Start"}), events);
    EXPECT_TRUE(engine->Scenes().GetSceneByName("Common").IsValid());
    // The common scene is loaded during start-up without being reported as a scene change, and it
    // does not become the main scene.
    EXPECT_FALSE(log->Contains("OnSceneLoaded: Common"));
    EXPECT_FALSE(Controller::lastContext.has_value());
    EXPECT_EQ(Changer().MainScene().Name(), "Boot");
}

TEST_F(SceneChangerTest, NextPassesTheVerySameContextAndDestroysTheLeavingScene) {
    auto payload = std::make_shared<Payload>();
    // The arguments after the name are the transition, whether to keep the leaving scene in the
    // history, and the context. With false, nothing is stacked.
    Changer().Next("A", nullptr, false, payload);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(std::any_cast<std::shared_ptr<Payload>>(Controller::lastContext).get(), payload.get());
    EXPECT_FALSE(Controller::lastHistory.has_value());
    EXPECT_EQ((std::vector<std::string>{"Boot.Awake", "Boot.Start", "Boot.Destroy", "A.Awake", "A.Start"}),
              events);
    // Find gives the index of a line, negative when there is none. The text must match the logged
    // message letter for letter.
    int destroyed = log->Find("is destoryed.");
    ASSERT_GE(destroyed, 0);
    EXPECT_NE(log->Lines()[static_cast<std::size_t>(destroyed)].message.find("Controller is destoryed."),
              std::string::npos);
    // Comparing indexes fixes the order: the old controller is destroyed, then Boot is unloaded,
    // and only then is A loaded.
    EXPECT_LT(destroyed, log->Find("OnSceneUnLoaded: Boot"));
    EXPECT_LT(log->Find("OnSceneUnLoaded: Boot"), log->Find("OnSceneLoaded: A"));
}

TEST_F(SceneChangerTest, SettledOnlyWithAStartedSceneAndNoChangeAskedForOrUnderWay) {
    EXPECT_TRUE(Changer().Settled());
    auto transition = std::make_shared<CountingTransition>();
    Changer().Next("A", transition, false);
    EXPECT_FALSE(Changer().Settled()) << "asked for";
    // One frame takes the request from asked for to under way; Settled must be false in both
    // states.
    engine->Step();
    ASSERT_TRUE(Changer().IsTransitioning());
    EXPECT_FALSE(Changer().Settled()) << "under way";
    ASSERT_TRUE(RunUntil([this] { return Changer().Settled(); }));
    EXPECT_EQ(Active(), "A");
    // Being settled includes the new scene's start and not just its loading, so the last event is
    // already A.Start.
    EXPECT_EQ(events.back(), "A.Start");
}

TEST_F(SceneChangerTest, TwoRequestsInOneFrameRunOneAfterTheOther) {
    auto first = std::make_shared<CountingTransition>();
    auto second = std::make_shared<CountingTransition>();
    Changer().Next("A", first, false);
    Changer().Next("B", second, false);
    // Both requests are waiting when this frame runs, yet only the first begins. The second must
    // not begin even when A has awoken, but only after the first change is over.
    engine->Step();
    EXPECT_EQ(first->begins, 1);
    EXPECT_EQ(second->begins, 0);
    ASSERT_TRUE(RunUntil([&] { return first->awakeFinished == 1; }));
    EXPECT_EQ(second->begins, 0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(second->begins, 1);
    EXPECT_EQ(Active(), "B");
}

TEST_F(SceneChangerTest, LoadsCompleteOnLaterFramesNeverInsideTheRequest) {
    Changer().Next("A", nullptr, false);
    engine->Step(); // moved to the sync queue and executed: unload asked
    EXPECT_EQ(Active(), "Boot");
    engine->Step(); // unload completes
    // Unloading and loading take separate frames: Boot's unload has completed here, and A does not
    // exist yet.
    EXPECT_FALSE(engine->Scenes().GetSceneByName("A").IsValid());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Active(), "A");
}

TEST_F(SceneChangerTest, NextWithStackThenPrevReturnsResultAndHistory) {
    auto history = std::make_shared<Payload>();
    auto result = std::make_shared<Payload>();
    Changer().Next("A", nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    // Stacks A together with the history object. Prev later takes that entry off, so the count
    // goes from 1 to 0, and A receives the result as its context and the object as its history.
    Changer().Next("B", nullptr, true, {}, history);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Changer().HistoryCount(), 1u);
    // Drops the events of the way to B, so the list below shows the return alone.
    events.clear();
    Changer().Prev(nullptr, result);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(std::any_cast<std::shared_ptr<Payload>>(Controller::lastContext).get(), result.get());
    EXPECT_EQ(std::any_cast<std::shared_ptr<Payload>>(Controller::lastHistory).get(), history.get());
    EXPECT_EQ(Changer().HistoryCount(), 0u);
    // Leaving through Prev tells the leaving scene nothing.
    EXPECT_EQ((std::vector<std::string>{"A.Awake", "A.Start"}), events);
    // Entering A again with Next passes no history even though one is cached.
    Changer().Next("A", nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(Controller::lastHistory.has_value());
}

TEST_F(SceneChangerTest, PrevWithoutHistoryIsDroppedAndTheNextRequestRuns) {
    auto dropped = std::make_shared<CountingTransition>();
    Changer().Prev(dropped, {});
    Changer().Next("A", nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    // The history is checked before the transition begins, so a Prev that leads nowhere never
    // starts to cover the screen, and the request behind it still gets its turn.
    EXPECT_EQ(dropped->begins, 0);
    EXPECT_EQ(log->Count("シーンをPrevしようとしましたが履歴がありません。"), 1);
    EXPECT_EQ(Active(), "A");
}

TEST_F(SceneChangerTest, ReenteringTheMainSceneReloadsIt) {
    events.clear();
    Changer().Next("Boot", nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    // Asking for the scene that is already active is a full change: the old controller is
    // destroyed before the new one awakes.
    EXPECT_EQ((std::vector<std::string>{"Boot.Destroy", "Boot.Awake", "Boot.Start"}), events);
}

TEST_F(SceneChangerTest, UnknownSceneIsDroppedAndTheScreenStays) {
    auto transition = std::make_shared<CountingTransition>();
    Changer().Next("Nowhere", transition, false);
    ASSERT_TRUE(RunUntilIdle());
    // The name is checked before anything is started or unloaded, which is why Boot is still there
    // and the queue can go on to A.
    EXPECT_EQ(transition->begins, 0);
    EXPECT_EQ(Active(), "Boot");
    EXPECT_TRUE(log->Contains("Nowhere"));
    Changer().Next("A", nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Active(), "A");
}

TEST_F(SceneChangerTest, FailingTransitionIsLoggedAndTheChangeCompletes) {
    class Failing : public Transition {
    public:
        rx::CompletionStream Begin() override {
            // The failure arrives as an error in the stream and not as an exception thrown from
            // Begin. The changer must treat it as the end of this half, or the queue would stay
            // blocked.
            return rx::Throw<Unit>(std::make_exception_ptr(std::runtime_error("filter missing")));
        }
    };
    Changer().Next("A", std::make_shared<Failing>(), false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Active(), "A");
    EXPECT_TRUE(log->Contains("filter missing"));
}

TEST_F(SceneChangerTest, SecondChangerIsRemovedAndTheFirstStaysInCharge) {
    SceneChanger* first = &Changer();
    engine::Entity* other = engine->CreateEntity("Other");
    other->AddComponent<SceneChanger>();
    engine->Step();
    EXPECT_EQ(SceneChanger::Instance(), first);
    // Only the surplus component goes; the entity that carried it stays, since it may hold other
    // components.
    EXPECT_EQ(other->GetComponent<SceneChanger>(), nullptr);
    EXPECT_NE(engine->Find("Other"), nullptr);
    EXPECT_EQ(log->Count("SceneChangerを複数生成しようとしている。"), 1);
}

TEST_F(SceneChangerTest, ClearHistoryDuringATransitionWarnsAndClears) {
    Changer().Next("A", nullptr, true);
    // The step is needed to get the change under way, as the warning belongs to a clear during a
    // transition.
    engine->Step();
    ASSERT_TRUE(Changer().IsTransitioning());
    Changer().ClearHistory();
    EXPECT_EQ(log->Count("シーンの遷移中にClearHistory()が呼ばれた。"), 1);
    EXPECT_EQ(Changer().HistoryCount(), 0u);
    // Clearing the history does not break off the change, which still runs to its end.
    ASSERT_TRUE(RunUntilIdle());
}

TEST_F(SceneChangerTest, ASceneWaitsCoveredForItsLatePacksAndTheWaitIsShownThenEnded) {
    std::vector<std::vector<std::string>> shown;
    engine::LateAssets::OnWaiting(
        [&shown](const std::vector<std::string>& packs) { shown.push_back(packs); });
    // The last list names the scenes that need the pack. "music" is wanted by A as well, but B has
    // to wait for both packs.
    engine::LateAssets::Expect({"pictures", {"Images/B/art"}, {"B"}});
    engine::LateAssets::Expect({"music", {"Sounds/b"}, {"B", "A"}});
    Changer().Next("B", nullptr, false);
    // However long the download takes, the old scene is gone and the new one is not built.
    EXPECT_FALSE(RunUntil([this] { return Active() == "B"; }, 120));
    EXPECT_TRUE(Changer().IsTransitioning());
    EXPECT_EQ((std::vector<std::string>{"Boot.Awake", "Boot.Start", "Boot.Destroy"}), events);
    ASSERT_EQ(shown.size(), 1u) << "the wait is announced once, not every frame";
    EXPECT_EQ((std::vector<std::string>{"pictures", "music"}), shown[0]);

    engine::LateAssets::Arrived("pictures");
    // The first arrival neither releases the scene nor causes a new announcement: the total is two
    // at the end, one for the wait and an empty one that ends it.
    EXPECT_FALSE(RunUntil([this] { return Active() == "B"; }, 30)) << "one pack is still missing";
    engine::LateAssets::Arrived("music");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ((std::vector<std::string>{"Boot.Awake", "Boot.Start", "Boot.Destroy", "B.Awake", "B.Start"}),
              events);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].empty());
    EXPECT_TRUE(log->Contains("Scene B waits for: pictures, music"));
}

TEST_F(SceneChangerTest, AScenePacksDoNotConcernChangesWithoutWaiting) {
    std::vector<std::vector<std::string>> shown;
    engine::LateAssets::OnWaiting(
        [&shown](const std::vector<std::string>& packs) { shown.push_back(packs); });
    // Only B needs this pack. The change to A must complete while it is still missing, without the
    // waiting callback being called at all.
    engine::LateAssets::Expect({"pictures", {"Images/B/art"}, {"B"}});
    Changer().Next("A", nullptr, false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Active(), "A");
    EXPECT_TRUE(shown.empty());
}

} // namespace
} // namespace mivora::framework
