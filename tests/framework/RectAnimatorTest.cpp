/*
 * Plays show and hide animations on a panel and checks how long they take and where they leave its
 * rectangle. A test gives the panel a list of steps, takes the completion stream from Show, Hide
 * or ShowImmediately, and steps the engine until the stream delivers. The virtual clock advances
 * 10 ms a frame, so durations are counted in frames and do not depend on the speed of the machine.
 */
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/VirtualClock.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Rectangle.h"
#include "framework/PanelBase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mivora::framework {
namespace {

using Join = AnimationParameters::JoinTypes;

class Panel : public PanelBase {};

class RectAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::VirtualClock>(0.01));
        engine->Scenes().RegisterBuilder("Main", [](engine::Scene) {});
        engine->Scenes().LoadFirstScene("Main");
        panel = engine->CreateEntity("Panel")->AddComponent<Panel>();
        // The rectangle is not added here; it comes with the panel component, so the panel must be
        // added first.
        rect = panel->GetEntity().GetComponent<engine::Rectangle>();
    }
    // Frames of 10 ms until the stream delivers; the count in seconds.
    double SecondsUntilDone(rx::CompletionStream stream) {
        bool done = false;
        auto subscription = stream.Subscribe([&](const rx::Unit&) { done = true; });
        int frames = 0;
        // The limit of 1000 frames turns a stream that never delivers into a result of 10 seconds,
        // which fails the comparison and does not hang the test.
        while (!done && frames < 1000) {
            engine->Step();
            ++frames;
        }
        return frames * 0.01;
    }
    std::unique_ptr<engine::Engine> engine;
    Panel* panel = nullptr;
    engine::Rectangle* rect = nullptr;
};

TEST_F(RectAnimatorTest, PlacesStepsOnTheTimelineExactly) {
    struct Case {
        const char* name;
        std::vector<AnimationParameters> steps;
        double seconds;
    };
    // The last two numbers of a step are its delay and duration. Joined steps count from the start
    // of the step before: in the third case the first starts at 0.2, the second at 0.2 + 0.1 =
    // 0.3, and it ends at 0.8. Appending it would give 0.9. An empty list still takes one frame to
    // deliver.
    const std::vector<Case> cases = {
        {"joined with delay",
         {AnimationParameters(Join::Join, {10, 0}, {}, Vector3::One(), 1, 0.2f, 0.5f)},
         0.7},
        {"two appended",
         {AnimationParameters(Join::Append, {10, 0}, {}, Vector3::One(), 1, 0, 0.5f),
          AnimationParameters(Join::Append, {20, 0}, {}, Vector3::One(), 1, 0, 0.5f)},
         1.0},
        {"second joined after the first's start",
         {AnimationParameters(Join::Join, {10, 0}, {}, Vector3::One(), 1, 0.2f, 0.1f),
          AnimationParameters(Join::Join, {20, 0}, {}, Vector3::One(), 1, 0.1f, 0.5f)},
         0.8},
        {"empty list", {}, 0.01},
    };
    for (const auto& c : cases) {
        panel->SetShowParameters(c.steps);
        EXPECT_NEAR(SecondsUntilDone(panel->Show()), c.seconds, 1e-6) << c.name;
    }
}

TEST_F(RectAnimatorTest, StepOutsideTheTimelinePlaysAloneAndIsNotWaitedFor) {
    // The value 7 is neither Join nor Append, so the step gets no place on the timeline and the
    // stream ends with the 0.2 s step alone.
    panel->SetShowParameters(
        {AnimationParameters(static_cast<Join>(7), {100, 0}, {}, Vector3::One(), 1, 0, 1.0f),
         AnimationParameters(Join::Append, {0, 50}, {}, Vector3::One(), 1, 0, 0.2f)});
    EXPECT_NEAR(SecondsUntilDone(panel->Show()), 0.2, 1e-6);
    // With the 20 frames already played this makes 1.2 s, enough for the lone step of 1 s to reach
    // its target.
    for (int i = 0; i < 100; ++i) {
        engine->Step();
    }
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100.0f);
}

TEST_F(RectAnimatorTest, EveryStepDrivesAllFourPropertiesAndSetsTheStatusOnDelivery) {
    // Scale, angle and alpha start away from the step's values, so each assertion below proves
    // that the property was driven.
    rect->LocalScale({3, 3, 1});
    rect->LocalEulerAngles({0, 0, 45});
    panel->GetEntity().GetComponent<engine::AlphaGroup>()->Alpha(0.2f);
    panel->SetHideParameters({AnimationParameters(Join::Join, {5, 6}, {}, Vector3::One(), 1, 0, 0.1f)});
    auto hide = panel->Hide();
    // Asking for the animation does not change the status; it changes when the stream delivers.
    EXPECT_EQ(panel->CurrentStatus(), PanelBase::PanelStatus::Default);
    SecondsUntilDone(hide);
    EXPECT_EQ(panel->CurrentStatus(), PanelBase::PanelStatus::Hid);
    EXPECT_EQ(rect->LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(rect->LocalEulerAngles().z, 0.0f);
    EXPECT_FLOAT_EQ(panel->GetEntity().GetComponent<engine::AlphaGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(5, 6));
}

TEST_F(RectAnimatorTest, FullTurnPlaysOnceButImmediatelyLeavesTheOrientation) {
    panel->SetShowParameters({AnimationParameters(Join::Join, {}, {0, 0, 360}, Vector3::One(), 1, 0, 1.0f)});
    bool done = false;
    auto s = panel->Show().Subscribe([&](const rx::Unit&) { done = true; });
    for (int i = 0; i < 50; ++i) {
        engine->Step();
    }
    // After 0.5 s of 1 s the angle must be on its way, although 0 and 360 degrees look alike. The
    // wide bounds leave the easing curve open.
    float halfway = rect->LocalEulerAngles().z;
    EXPECT_GT(halfway, 90.0f);
    EXPECT_LT(halfway, 360.0f);
    for (int i = 0; i < 60; ++i) {
        engine->Step();
    }
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(rect->LocalEulerAngles().z, 360.0f);

    rect->LocalEulerAngles({0, 0, 0});
    SecondsUntilDone(panel->ShowImmediately());
    // The remainder accepts both 0 and 360, since only the orientation matters when nothing is
    // played.
    EXPECT_NEAR(std::fmod(rect->LocalEulerAngles().z, 360.0f), 0.0f, 1e-4);
    EXPECT_EQ(panel->CurrentStatus(), PanelBase::PanelStatus::Showed);
}

} // namespace
} // namespace mivora::framework
