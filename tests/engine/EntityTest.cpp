/*
 * Exercises entities and components through a real engine: lifecycle order, destruction,
 * activation, lookup and survival across scene unloads. Recorder components append their tag and
 * the callback name to one shared list, and the tests step frames and compare that list with the
 * expected order. Destruction has two stages that many of these tests rely on: an object counts as
 * gone at once, but OnDestroy and the freeing wait for the end of a frame.
 */
#include "engine/Entity.h"
#include "EngineFixture.h"

#include <string>
#include <vector>

namespace mivora::engine {
namespace {

// Shared by all recorders so that the order between different components is visible; SetUp empties
// it, since it outlives each test.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class EntityTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
        // The builder adds nothing, so the tests start with an active scene that holds no entities
        // of its own.
        engine->Scenes().RegisterBuilder("Main", [](Scene) {});
        engine->Scenes().LoadFirstScene("Main");
    }
};

TEST_F(EntityTest, LifecycleRunsInContractOrder) {
    Entity* parent = engine->CreateEntity("Parent");
    parent->AddComponent<Recorder>("p");
    parent->CreateChild("Child")->AddComponent<Recorder>("c");
    // Awake runs while the component is being added, before any frame is stepped.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "c.Awake"}));
    Frames(2);
    engine->Destroy(parent);
    // No Update appears for this frame, because the parent was destroyed before it began. At its
    // end the child's OnDestroy comes before the parent's.
    Frames(1);
    // One frame more shows that nothing is called a second time.
    Frames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.Awake", "c.Awake", "p.Start", "c.Start", "p.Update", "c.Update",
                                        "p.Update", "c.Update", "c.OnDestroy", "p.OnDestroy"}));
}

TEST_F(EntityTest, RefReportsDestructionAtOnceAndFreesAtFrameEnd) {
    Entity* entity = engine->CreateEntity("Target");
    auto* recorder = entity->AddComponent<Recorder>("t");
    Ref<Entity> entityRef(entity);
    // The component was not destroyed itself; its reference goes dead because its entity did.
    Ref<Recorder> componentRef(recorder);
    ASSERT_TRUE(entityRef.Alive());
    engine->Destroy(entity);
    EXPECT_FALSE(entityRef.Alive());
    EXPECT_FALSE(componentRef.Alive());
    EXPECT_EQ(engine->Find("Target"), nullptr);
    Frames(1);
    // The weak pointer expires only when the memory is released, which is later than Alive()
    // turning false.
    EXPECT_TRUE(entityRef.Weak().expired());
    EXPECT_EQ(calls.back(), "t.OnDestroy");
}

TEST_F(EntityTest, StartRunsOnceAndNeverAfterDestroy) {
    Entity* entity = engine->CreateEntity("E");
    entity->AddComponent<Recorder>("a");
    auto* doomed = entity->AddComponent<Recorder>("b");
    // Destroyed before its first frame, so it gets OnDestroy without ever having had Start.
    engine->Destroy(doomed);
    Frames(3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Start"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.OnDestroy"), 1);
    // Destroying a component alone leaves its entity and siblings.
    EXPECT_NE(engine->Find("E"), nullptr);
    EXPECT_EQ(entity->GetComponents<Recorder>().size(), 1u);
}

TEST_F(EntityTest, InactiveEntitiesNeitherStartNorUpdate) {
    Entity* parent = engine->CreateEntity("P");
    parent->CreateChild("C")->AddComponent<Recorder>("c");
    parent->SetActive(false);
    Frames(2);
    // Only the parent was switched off, yet the child is held back too. Awake is not affected, as
    // it ran before the switch.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake"}));
    parent->SetActive(true);
    Frames(1);
    // Start, which was still owed, and Update both fall within the first active frame, so Update
    // is the last entry.
    EXPECT_EQ(calls.back(), "c.Update");
}

TEST_F(EntityTest, ComponentLookupIsEntityFirstThenDepthFirstSkippingInactive) {
    Entity* root = engine->CreateEntity("R");
    auto* r = root->AddComponent<Recorder>("r");
    Entity* a = root->CreateChild("A");
    auto* a1 = a->CreateChild("A1")->AddComponent<Recorder>("a1");
    Entity* b = root->CreateChild("B");
    auto* bc = b->AddComponent<Recorder>("b");
    // Its recorder drops out of the default search and comes back only when true is passed to
    // include inactive entities.
    b->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r, a1}));
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{r, a1, bc}));
}

TEST_F(EntityTest, FindByNameAndPath) {
    Entity* canvas = engine->CreateEntity("SystemCanvas");
    Entity* fade = canvas->CreateChild("FadePanel");
    EXPECT_EQ(engine->Find("/SystemCanvas/FadePanel"), fade);
    EXPECT_EQ(engine->Find("SystemCanvas/FadePanel"), fade);
    EXPECT_EQ(engine->Find("FadePanel"), fade);
    // A leading slash ties the path to a root entity, and FadePanel is a child; without the slash
    // the bare name is found at any depth.
    EXPECT_EQ(engine->Find("/FadePanel"), nullptr);
    fade->SetActive(false);
    EXPECT_EQ(engine->Find("FadePanel"), nullptr);
    // The inactive panel is hidden from Find but not from FindAll when its second argument is
    // true.
    EXPECT_EQ(engine->FindAll("FadePanel", true).size(), 1u);
}

TEST_F(EntityTest, KeptAcrossLoadsSurvivesUnload) {
    Scene main = engine->Scenes().GetActiveScene();
    Entity* kept = engine->CreateEntity("Kept");
    kept->AddComponent<Recorder>("k");
    // Takes the entity out of the fate of the scene it was created in, so the unload below
    // destroys only "Gone".
    engine->DontDestroyOnLoad(kept);
    engine->CreateEntity("Gone")->AddComponent<Recorder>("g");
    engine->Scenes().UnloadSceneAsync(main);
    Frames(3);
    EXPECT_NE(engine->Find("Kept"), nullptr);
    EXPECT_EQ(engine->Find("Gone"), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "k.OnDestroy"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "g.OnDestroy"), 1);
}

} // namespace
} // namespace mivora::engine

namespace mivora::engine {
namespace {

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("broken component"); }
};

TEST_F(EntityTest, AThrowingComponentIsLoggedAndTheFrameGoesOn) {
    // Created before the good component, so that an exception which ended the update pass would
    // keep "g" from updating.
    engine->CreateEntity("Bad")->AddComponent<Thrower>();
    engine->CreateEntity("Good")->AddComponent<Recorder>("g");
    bool posted = false;
    engine->Dispatcher().Post([] { throw std::runtime_error("broken work"); });
    // Posted behind the throwing item, to show that the rest of the queue still runs.
    engine->Dispatcher().Post([&posted] { posted = true; });
    Frames(2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "g.Update"), 2);
    EXPECT_TRUE(posted);
    // The component stays in place after throwing and is logged again each frame, twice in two
    // frames, while the posted work runs and is logged once.
    EXPECT_EQ(log->Count("Unhandled exception in Update: broken component"), 2);
    EXPECT_EQ(log->Count("broken work"), 1);
}

} // namespace
} // namespace mivora::engine
