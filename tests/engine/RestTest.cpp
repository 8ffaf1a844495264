/*
 * Pins when an engine may stop stepping. SecondsUntilWork tells a loop how long it can pause: zero
 * means step now, a finite number is the wait for the next timer, and infinity means nothing is
 * pending. The tests start one kind of work at a time, step until the engine allows a rest and
 * count the frames. Work is followed by one quiet frame, so that the last frame drawn shows the
 * final state.
 */
#include "engine/EngineFixture.h"

#include "engine/Component.h"
#include "engine/Entity.h"
#include "rx/FrameScheduler.h"
#include "rx/FromRoutine.h"
#include "tween/Tweens.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace mivora::engine {
namespace {

// Counts its Start, so a test can see a component's first frame happen.
class Starter : public Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

class RestTest : public EngineFixture {
protected:
    // Frames a loop runs before it may rest: it steps while the engine says work is due now.
    int FramesUntilRest(int limit = 600) {
        int frames = 0;
        // The limit keeps work that never ends from hanging the test; a result equal to it means
        // the engine did not come to rest.
        while (engine->SecondsUntilWork() == 0.0 && frames < limit) {
            engine->Step();
            ++frames;
        }
        return frames;
    }

    // Infinity compares equal to itself, so EXPECT_EQ on it is exact.
    static constexpr double Never = std::numeric_limits<double>::infinity();
};

TEST_F(RestTest, AnEngineWithNothingToDoRestsAndEveryKindOfWorkKeepsItAwakeUntilDoneAndOneFrameMore) {
    struct Case {
        std::string what;
        // Starts the work and arranges for done to be set when it has happened, which may be
        // frames later; done therefore has to outlive the counting below.
        std::function<void(Engine&, bool& done)> start;
        int frames; // frames that run before the engine may rest
    };
    float value = 0.0f;
    std::vector<Case> cases = {
        {"nothing", [](Engine&, bool& done) { done = true; }, 0},
        {"a request for a frame", [](Engine& e, bool& done) { e.RequestFrame(), done = true; }, 2},
        {"work posted from elsewhere",
         [](Engine& e, bool& done) { e.Dispatcher().Post([&done] { done = true; }); }, 2},
        {"a timer due now",
         [](Engine& e, bool& done) { e.Scheduler().Schedule(0.0, [&done] { done = true; }); }, 2},
        // Six frames of 1/60 s reach 0.1 s; the seventh shows where the tween ended.
        {"a tween of 0.1 s",
         [&value](Engine&, bool& done) {
             value = 0.0f;
             tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.1f)
                 ->OnComplete([&done] { done = true; });
         },
         7},
        {"a routine of three steps",
         [](Engine&, bool& done) {
             // Held by a shared pointer because the routine is still being run after this lambda
             // has returned.
             auto steps = std::make_shared<int>(0);
             rx::FromRoutine([steps] { return ++*steps == 3; }).Subscribe([&done](const rx::Unit&) {
                 done = true;
             });
         },
         3},
        {"a component before its first frame",
         [](Engine& e, bool& done) {
             auto* starter = e.CreateEntity("Starter")->AddComponent<Starter>();
             // The timer sets done only if Start has run exactly once by then, so the case also
             // checks that Start comes before due timers.
             e.Scheduler().Schedule(0.0, [starter, &done] { done = starter->starts == 1; });
         },
         2},
        {"a component added between frames",
         [](Engine& e, bool& done) {
             auto* starter = e.CreateEntity("Late")->AddComponent<Starter>();
             // The same check against posted work instead of a timer.
             e.Dispatcher().Post([starter, &done] { done = starter->starts == 1; });
         },
         2},
        {"an object destroyed",
         [](Engine& e, bool& done) {
             e.Destroy(e.CreateEntity("Doomed"));
             done = true;
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one engine, so leftovers from one would be counted as frames of the
        // next.
        ASSERT_EQ(FramesUntilRest(), 0) << "the case before left work behind";
        bool done = false;
        c.start(*engine, done);
        EXPECT_EQ(FramesUntilRest(), c.frames);
        EXPECT_TRUE(done);
        EXPECT_EQ(engine->SecondsUntilWork(), Never) << "nothing is left to wait for";
        // The last frame being idle and the one before it active is what proves that exactly one
        // quiet frame was added.
        EXPECT_FALSE(engine->FrameActive()) << "the last frame changed nothing";
        if (c.frames > 0) {
            EXPECT_TRUE(engine->PreviousFrameActive())
                << "so the last frame still shows what the one before did";
        }
    }
}

TEST_F(RestTest, AResterWakesForTheNextTimerAndAFrameThatTakesThePauseFiresItOnTime) {
    // The engine takes ownership; the raw pointer is kept to change the step size and is valid as
    // long as this engine lives.
    auto* clock = new VirtualClock();
    engine = std::make_unique<Engine>(std::unique_ptr<Clock>(clock));
    std::vector<double> fired;
    // The later timer is scheduled first, so the order of scheduling cannot pass for the order of
    // due times.
    engine->Scheduler().Schedule(3.0, [&] { fired.push_back(engine->Time()); });
    engine->Scheduler().Schedule(0.2, [&] { fired.push_back(engine->Time()); });
    EXPECT_NEAR(engine->SecondsUntilWork(), 0.2, 1e-12) << "the nearer of the two";

    // A loop that rests as long as it may: each frame after a rest takes the pause as its step.
    for (int rests = 0; rests < 10 && fired.size() < 2; ++rests) {
        // The first pause is 0.2 s. If one quiet frame of 1/60 s follows, the second is about 3 -
        // 0.2 - 0.0167 = 2.783 s, and the timer still fires at 3.0.
        double pause = engine->SecondsUntilWork();
        ASSERT_GT(pause, 0.0);
        clock->Step(pause);
        engine->Step();
        // Back to the normal step before the quiet frames run, or each of them would advance time
        // by the whole pause again.
        clock->Step(VirtualClock::DefaultStep);
        FramesUntilRest();
    }
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_NEAR(fired[0], 0.2, 1e-9);
    EXPECT_NEAR(fired[1], 3.0, 1e-9)
        << "the second is due three seconds after the start, not after the first";
}

TEST_F(RestTest, AnEndlessAnimationNeverRestsAndAKilledOneLetsTheEngineRest) {
    float value = 0.0f;
    auto blink = tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
    // A loop count of -1 repeats without end, so work stays due in every frame.
    blink->SetLoops(-1, tween::LoopType::Yoyo);
    // All 300 allowed frames were used, meaning the engine did not offer a rest in between.
    EXPECT_EQ(FramesUntilRest(300), 300);
    blink->Kill(false);
    EXPECT_EQ(FramesUntilRest(), 1) << "one frame after the kill, which still draws";
    EXPECT_TRUE(engine->PreviousFrameActive());
    EXPECT_EQ(engine->SecondsUntilWork(), Never);
}

} // namespace
} // namespace mivora::engine
