/*
 * Drives scene transitions in a headless session and checks when the covering filter is up, how
 * far it has covered, and how it is put away. Two tests go through SceneChanger: Probe's
 * SceneStart copies the state of that moment into the global `seen`, and the test steps frames
 * until `started` turns true. The other two call the transition or panel directly, with no scene
 * change, and read alpha and scale from the filter entities under SystemCanvas.
 */
#include "app/HeadlessSession.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rectangle.h"
#include "framework/FadePanel.h"
#include "framework/FadeTransition.h"
#include "framework/ScaleTransition.h"
#include "framework/SceneBase.h"
#include "framework/SceneChanger.h"

#include <gtest/gtest.h>

namespace mivora::framework {
namespace {

// Snapshot taken inside SceneStart, because by the time RunUntil returns to the test the filters
// may already have changed.
struct Seen {
    bool fadeActiveAtStart = false;
    bool scaleActiveAtStart = false;
    double startTime = 0.0;
    bool started = false;
};
Seen seen;

class Probe : public SceneBase {
public:
    void SceneStart() override {
        auto& engine = engine::Engine::Current();
        // Find returns null for a filter that exists but is inactive: the scale test expects null
        // here, yet still gets the entity through FindAll in Filter.
        seen.fadeActiveAtStart = engine.Find("/SystemCanvas/FadePanel") != nullptr;
        seen.scaleActiveAtStart = engine.Find("/SystemCanvas/ScalePanel") != nullptr;
        seen.startTime = engine.Time();
        // Set after the other fields, as the tests read them once this flag is true.
        seen.started = true;
        SceneBase::SceneStart();
    }
};

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The global outlives the fixture, so without this a `started` left by an earlier test
        // would end the next wait at once.
        seen = {};
        ASSERT_TRUE(session.Booted());
        session.Engine().Scenes().RegisterBuilder(
            "Probe", [](engine::Scene scene) { scene.CreateRoot("Probe")->AddComponent<Probe>(); });
        // The order matters: Instance() is used by the tests only once the changer is initialized,
        // and the title scene must have awoken before another scene is requested.
        ASSERT_TRUE(session.RunUntil([] { return SceneChanger::Instance()->Initialized(); }, 5.0));
        ASSERT_TRUE(
            session.RunUntil([this] { return session.Log().Contains("OnSceneAwake TitleScene"); }, 5.0));
        ASSERT_TRUE(session.Frames(2));
    }
    // Passing true also finds inactive entities, which the tests need to inspect a filter after it
    // was hidden. front() requires a match, so call this only when the canvas and its panels
    // exist.
    engine::Entity* Filter(const char* name) {
        return session.Engine().FindAll(std::string("/SystemCanvas/") + name, true).front();
    }
    app::HeadlessSession session;
};

TEST_F(TransitionTest, FadeStartsTheSceneUnderTheStillActiveFilterThenHidesIt) {
    double requested = session.Engine().Time();
    SceneChanger::Instance()->Next("Probe", std::make_shared<FadeTransition>(), false);
    ASSERT_TRUE(session.RunUntil([] { return seen.started; }, 5.0));
    EXPECT_TRUE(seen.fadeActiveAtStart);
    // Two halves of 0.35 s plus the frames of the unload and load in between.
    EXPECT_GT(seen.startTime - requested, 0.7);
    // Leaves at most 0.2 s for the unload and load frames on top of the 0.7 s of fading.
    EXPECT_LT(seen.startTime - requested, 0.9);
    // Both fade halves are over when the scene starts, so two frames are enough for the hiding
    // that follows.
    ASSERT_TRUE(session.Frames(2));
    engine::Entity* fade = Filter("FadePanel");
    EXPECT_FALSE(fade->ActiveSelf());
    EXPECT_FLOAT_EQ(fade->GetComponent<engine::Image>()->Alpha(), 0.0f);
}

TEST_F(TransitionTest, ScaleHidesItsFilterBeforeTheSceneStarts) {
    SceneChanger::Instance()->Next("Probe", std::make_shared<ScaleTransition>(), false);
    ASSERT_TRUE(session.RunUntil([] { return seen.started; }, 5.0));
    EXPECT_FALSE(seen.scaleActiveAtStart);
    engine::Entity* scale = Filter("ScalePanel");
    EXPECT_FALSE(scale->ActiveSelf());
    EXPECT_EQ(scale->GetComponent<engine::Rectangle>()->LocalScale(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(TransitionTest, FadeOutStartsAtTheCallButScaleWaitsForASubscriber) {
    auto* fade = Filter("FadePanel")->GetComponent<FadePanel>();
    auto cover = fade->FadeOut(); // never subscribed
    // The returned observable is ignored, yet the alpha reaches 1 after one fade half, so the call
    // itself started the fade.
    ASSERT_TRUE(session.Wait(0.35));
    EXPECT_FLOAT_EQ(Filter("FadePanel")->GetComponent<engine::Image>()->Alpha(), 1.0f);

    ScaleTransition scale;
    auto grow = scale.Begin();
    // Longer than the whole growth takes, so a filter that is still inactive shows that Begin
    // alone starts nothing.
    ASSERT_TRUE(session.Wait(0.6));
    EXPECT_FALSE(Filter("ScalePanel")->ActiveSelf());
    bool covered = false;
    auto subscription = grow.Subscribe([&](const rx::Unit&) { covered = true; });
    // Counted from the subscription, the cover completes on frame 30: after 29 frames it is still
    // open, and one more closes it.
    ASSERT_TRUE(session.Frames(29));
    EXPECT_FALSE(covered);
    ASSERT_TRUE(session.Frames(1));
    EXPECT_TRUE(covered);
    EXPECT_EQ(Filter("ScalePanel")->GetComponent<engine::Rectangle>()->LocalScale(),
              Vector3(12.0f, 12.0f, 0.0f));
}

// For calmer screens the filter does not zoom over the screen: it covers it at once, fading in,
// and fades out again, in the same time.
TEST_F(TransitionTest, ForCalmerScreensTheScaleFilterFadesInsteadOfGrowing) {
    session.Engine().ReducedMotion(true);
    ScaleTransition scale;
    bool covered = false;
    auto subscription = scale.Begin().Subscribe([&](const rx::Unit&) { covered = true; });
    auto* filter = Filter("ScalePanel")->GetComponent<engine::Image>();
    // Half of the 30 frames. The alpha bounds are wide, so they prove a fade in progress without
    // fixing its exact curve.
    ASSERT_TRUE(session.Frames(15));
    EXPECT_EQ(filter->GetRectangle().LocalScale(), Vector3(12.0f, 12.0f, 0.0f)) << "full size all along";
    EXPECT_GT(filter->Alpha(), 0.2f);
    EXPECT_LT(filter->Alpha(), 0.95f);
    ASSERT_TRUE(session.Frames(15));
    EXPECT_TRUE(covered);
    EXPECT_FLOAT_EQ(filter->Alpha(), 1.0f);

    bool uncovered = false;
    auto away = scale.OnSceneAwakeFinished().Subscribe([&](const rx::Unit&) { uncovered = true; });
    ASSERT_TRUE(session.Frames(15));
    EXPECT_LT(filter->Alpha(), 0.8f);
    EXPECT_EQ(filter->GetRectangle().LocalScale(), Vector3(12.0f, 12.0f, 0.0f));
    ASSERT_TRUE(session.Frames(15));
    EXPECT_TRUE(uncovered);
    EXPECT_FALSE(Filter("ScalePanel")->ActiveSelf());
    EXPECT_EQ(filter->GetRectangle().LocalScale(), Vector3(0.0f, 0.0f, 0.0f)) << "put away as a grown one is";
    // Alpha is back at 1 although the filter has just faded out: the zero scale and the inactive
    // entity hide it now.
    EXPECT_FLOAT_EQ(filter->Alpha(), 1.0f);
}

} // namespace
} // namespace mivora::framework
