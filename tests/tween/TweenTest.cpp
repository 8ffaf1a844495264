/*
 * Runs tweens frame by frame and reads back what they did to a Property, which holds the driven
 * value and counts its writes. A TweenFrames makes its manager the current one when it is
 * constructed, so each test builds it before calling To or ToAlpha. From there each Frame()
 * advances the manager by one fixed step, and the tween's getter, setter and callbacks run inside
 * that update. The callbacks capture test locals by reference, so these locals have to live as
 * long as the frames that may call them.
 */
#include "tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mivora::tween {
namespace {

using testing::Property;
using testing::TweenFrames;

// On a 1/60 s frame loop, a tween of duration d completes on the first frame at which d has passed.
TEST(TweenTest, CompletesOnTheFirstUpdateAtWhichItsDurationHasPassed) {
    // The expected frame follows from delay plus duration: 0.5 s after a 0.2 s delay is 0.7 s,
    // which is 42 frames of 1/60 s.
    struct Case {
        float duration;
        float delay;
        int frame;
        float step = 1.0f / 60.0f;
    };
    // A duration of 0 still needs an update to finish in, hence frame 1, or frame 30 when it
    // follows a delay of 0.5 s. The last case expects frame 3 despite the tiny shortfall, so the
    // elapsed time has to be compared with some tolerance.
    const Case cases[] = {
        {0.35f, 0, 21},   {0.5f, 0, 30},    {0.2f, 0, 12},     {1.0f / 60.0f, 0, 1}, {0.0f, 0, 1},
        {0.5f, 0.2f, 42}, {0.0f, 0.5f, 30}, {0.3f, 0, 3, 0.1f}}; // three 0.1f steps fall 7e-9 short of 0.3f
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.duration) + " after " + std::to_string(c.delay));
        TweenFrames frames(c.step);
        Property<float> p;
        int completedAt = 0;
        To(p.Getter(), p.Setter(), 8.0f, c.duration)->SetDelay(c.delay).OnComplete([&] {
            completedAt = frames.FrameNumber();
        });
        // Stopping one frame short makes a completion that comes too early fail as well as one
        // that comes too late. For frame 1 this runs no update at all. A completedAt of 0 can only
        // mean "not yet", because Frame() raises the number before it updates.
        frames.Frames(c.frame - 1);
        EXPECT_EQ(completedAt, 0);
        EXPECT_NE(p.value, 8.0f);
        frames.Frame();
        EXPECT_EQ(completedAt, c.frame);
        EXPECT_EQ(p.value, 8.0f) << "the end value is set exactly";
        EXPECT_EQ(frames.Manager().ActiveCount(), 0u);
    }
}

TEST(TweenTest, DefaultsToOutQuadAndReadsItsStartWhenItStarts) {
    TweenFrames frames;
    Property<float> p{10.0f};
    auto tween = To(p.Getter(), p.Setter(), 20.0f, 1.0f);
    p.value = 0.0f; // changed after creation, before the first update: this is where it starts
    frames.Frames(30);
    EXPECT_NEAR(p.value, 15.0f, 1e-4f); // OutQuad(0.5) = 0.75
    // The new ease applies to the time already elapsed and does not restart the tween. At frame 45
    // Linear gives 0.75 * 20 = 15, the same value as at frame 30, whereas OutQuad would have
    // reached 18.75.
    tween->SetEase(EaseType::Linear);
    frames.Frames(15);
    EXPECT_NEAR(p.value, 15.0f, 1e-4f);
}

TEST(TweenTest, VectorAndAlphaTweensDriveOnlyTheirProperty) {
    TweenFrames frames;
    Property<Vector2> position{{0, 0}};
    Property<Vector3> scale{{1, 1, 1}};
    Property<Color> color{Color(0.2f, 0.4f, 0.6f, 0.0f)};
    To(position.Getter(), position.Setter(), Vector2(100, -50), 0.5f)->SetEase(EaseType::Linear);
    To(scale.Getter(), scale.Setter(), Vector3(12, 12, 0), 0.5f)->SetEase(EaseType::InQuint);
    ToAlpha(color.Getter(), color.Setter(), 1.0f, 0.35f);
    // 15 frames are 0.25 s, half of the two 0.5 s tweens. InQuint(0.5) is 0.5^5 = 0.03125, so
    // scale.x has covered that share of the 11 units from 1 to 12, and scale.z the same share of
    // the way from 1 down to 0.
    frames.Frames(15);
    EXPECT_NEAR(position.value.x, 50.0f, 1e-3f);
    EXPECT_NEAR(position.value.y, -25.0f, 1e-3f);
    EXPECT_NEAR(scale.value.x, 1.0f + 11.0f * 0.03125f, 1e-4f);
    EXPECT_NEAR(scale.value.z, 1.0f - 0.03125f, 1e-4f);
    frames.Frames(15);
    EXPECT_EQ(position.value, Vector2(100, -50));
    EXPECT_EQ(scale.value, Vector3(12, 12, 0));
    // The alpha tween ended at frame 21. Exact equality shows that red, green and blue came
    // through its writes unchanged.
    EXPECT_EQ(color.value, Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST(TweenTest, OnPlayFiresOnceWhenItStartsMovingAfterItsDelay) {
    TweenFrames frames;
    Property<float> p;
    std::vector<int> played;
    To(p.Getter(), p.Setter(), 1.0f, 0.5f)->SetDelay(0.1f).OnPlay([&] {
        played.push_back(frames.FrameNumber());
    });
    // The delay of 0.1 s is over at frame 6 and the tween ends at frame 36, so 40 frames would
    // also reveal a second OnPlay at the end.
    frames.Frames(40);
    EXPECT_EQ(played, (std::vector<int>{6}));
}

TEST(TweenTest, StartsOnTheUpdateAfterItWasCreatedEvenInsideACallback) {
    TweenFrames frames;
    Property<float> a, b;
    // A zero duration makes this callback run inside the first manager update, so the second tween
    // is added while the manager is still working through that update.
    To(a.Getter(), a.Setter(), 1.0f, 0.0f)->OnComplete([&] {
        To(b.Getter(), b.Setter(), 1.0f, 0.0f);
        EXPECT_EQ(b.writes, 0);
    });
    frames.Frame();
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.writes, 0) << "created during frame 1, so it must not play in it";
    frames.Frame();
    EXPECT_EQ(b.value, 1.0f);
}

TEST(TweenTest, KillCompleteAndHandlesThatOutliveTheTween) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
        // A negative value marks "stays where it was when act ran"; the other cases give the exact
        // end value.
        float value;
        int completions;
    };
    const Case cases[] = {
        {"Kill", [](Tween& t) { t.Kill(); }, -1.0f, 0},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, 5.0f, 1},
        {"Complete", [](Tween& t) { t.Complete(); }, 5.0f, 1},
    };
    for (const auto& c : cases) {
        TweenFrames frames;
        Property<float> p;
        int completions = 0;
        auto tween = To(p.Getter(), p.Setter(), 5.0f, 1.0f);
        tween->OnComplete([&] { ++completions; });
        // 10 of 60 frames leave the value strictly between 0 and 5, so stopping in place and
        // jumping to the end give different results.
        frames.Frames(10);
        float before = p.value;
        c.act(*tween);
        float after = c.value < 0 ? before : c.value;
        // 100 frames go well past the natural end at frame 60, so a tween that was still running
        // would change the value or the count.
        frames.Frames(100);
        EXPECT_EQ(p.value, after) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_FALSE(tween->IsActive()) << c.name;
        tween->Kill(true);
        tween->Complete();
        EXPECT_EQ(completions, c.completions) << c.name << ": an ended tween does nothing more";
    }
}

TEST(TweenTest, CompletingBeforeTheFirstUpdateStillReadsTheStart) {
    TweenFrames frames;
    Property<float> p{3.0f};
    bool played = false;
    auto tween = To(p.Getter(), p.Setter(), 9.0f, 1.0f);
    tween->OnPlay([&] { played = true; });
    // No frame has run yet, so Complete itself has to start the tween, which is why OnPlay is
    // expected too. The single write counted below is the end value; the five later frames add
    // none.
    tween->Complete();
    EXPECT_EQ(p.value, 9.0f);
    EXPECT_TRUE(played);
    frames.Frames(5);
    EXPECT_EQ(p.writes, 1);
}

TEST(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<std::pair<int, float>> samples; // frame, value (Linear 0 -> 1 over 0.5 s)
        bool completes;
    };
    // A frame on a loop boundary belongs to the next loop: Restart reads 0 at frame 30 and reaches
    // 1 only at the end of its last loop. Two Yoyo loops finish back at 0. For the endless case,
    // frame 630 is the end of loop 21, an odd one, so the value is 1.
    const Case cases[] = {
        {2, LoopType::Restart, {{15, 0.5f}, {30, 0.0f}, {45, 0.5f}, {60, 1.0f}}, true},
        {2, LoopType::Yoyo, {{15, 0.5f}, {30, 1.0f}, {45, 0.5f}, {60, 0.0f}}, true},
        {-1, LoopType::Yoyo, {{30, 1.0f}, {45, 0.5f}, {60, 0.0f}, {75, 0.5f}, {630, 1.0f}}, false},
    };
    for (const auto& c : cases) {
        TweenFrames frames;
        Property<float> p;
        bool completed = false;
        auto tween = To(p.Getter(), p.Setter(), 1.0f, 0.5f);
        tween->SetEase(EaseType::Linear).SetLoops(c.loops, c.type).OnComplete([&] { completed = true; });
        for (auto [frame, value] : c.samples) {
            // Samples hold absolute frame numbers, so only the difference is run. They must be in
            // ascending order, since a negative count runs nothing.
            frames.Frames(frame - frames.FrameNumber());
            EXPECT_NEAR(p.value, value, 1e-4f)
                << LoopTypeName(c.type) << " loops " << c.loops << " frame " << frame;
        }
        frames.Frames(100);
        EXPECT_EQ(completed, c.completes);
        tween->Complete();
        EXPECT_EQ(completed, c.completes) << "an endless tween cannot be completed";
    }
}

TEST(TweenTest, ALinkedTargetThatDiedKillsTheTweenSilently) {
    TweenFrames frames;
    auto target = std::make_shared<Property<float>>();
    bool completed = false;
    auto tween = To(target->Getter(), target->Setter(), 1.0f, 0.5f);
    // The getter and setter hold a plain pointer to the Property, so the link is what tells the
    // tween that its target has gone.
    tween->SetLink(target).OnComplete([&] { completed = true; });
    frames.Frames(5);
    int writes = target->writes;
    EXPECT_EQ(writes, 5);
    // Expiry after the reset shows that the link does not keep the target alive.
    std::weak_ptr<Property<float>> watch = target;
    target.reset(); // the setter would now write into freed memory
    frames.Frames(60);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(completed);
}

TEST(TweenTest, ATweenWhoseCallbackHoldsItsOwnHandleIsFreedAfterTheEnd) {
    std::weak_ptr<Tween> watch;
    {
        TweenFrames frames;
        Property<float> p;
        TweenPtr tween = To(p.Getter(), p.Setter(), 1.0f, 0.1f);
        // The tween stores a callback that owns the tween, a reference cycle that ends only if the
        // callback is let go after completion.
        tween->OnComplete([tween] { EXPECT_FALSE(tween->IsActive()); });
        watch = tween;
        tween.reset();
        frames.Frames(10);
        // Checked while the manager still exists, so the release comes from the tween's end and
        // not from the manager's destruction.
        EXPECT_TRUE(watch.expired());
    }
}

} // namespace
} // namespace mivora::tween
