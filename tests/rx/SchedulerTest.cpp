/*
 * Tests the time-driven part of the reactive library: timers, throttling, main-thread delivery,
 * stepped routines, the frame scheduler and the bags that own subscriptions. Where time matters, a
 * ManualFrames comes first, because its constructor installs the current FrameScheduler. The test
 * then subscribes, moves the clock and compares what was recorded. No test waits on real time, so
 * the expected frame numbers are exact.
 */
#include "rx/RxTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace mivora::rx {
namespace {

using testing::Events;
using testing::ManualFrames;
using testing::Recorder;

// Frame numbers are counted from the subscription at time 0 on a 1/60 s clock.
TEST(TimerTest, FiresOnTheFirstFrameAtItsDueTime) {
    struct Case {
        double delay;
        int frame;
    };
    // At 1/60 s a step, 0.2 s is 12 steps and 0.35 s is 21; 0.01 s rounds up to frame 1, and a
    // delay of 0 waits for that frame too. The clock is a sum of rounded steps, so too strict a
    // comparison could fire one frame late.
    const Case cases[] = {{0.2, 12}, {0.0, 1}, {1.0, 60}, {0.35, 21}, {0.01, 1}};
    for (const auto& c : cases) {
        ManualFrames frames;
        int firedAt = 0;
        // The returned Disposable is dropped, yet the timer must fire: losing the handle does not
        // end the subscription. firedAt stays 0 if nothing fires.
        Timer(c.delay).Subscribe([&](std::int64_t) { firedAt = frames.FrameNumber(); });
        frames.Frames(100);
        EXPECT_EQ(firedAt, c.frame) << c.delay;
    }
}

TEST(TimerTest, PeriodicTimerKeepsItsRhythmUntilDisposed) {
    ManualFrames frames;
    std::vector<int> ticks;
    // The first tick is due after 1 s (frame 60), the others 180 frames apart: 240, 420, 600. The
    // value counts from 0, so it equals the size before the push.
    Disposable d = Timer(1.0, 3.0).Subscribe([&](std::int64_t n) {
        EXPECT_EQ(n, static_cast<std::int64_t>(ticks.size()));
        ticks.push_back(frames.FrameNumber());
    });
    frames.Frames(600);
    EXPECT_EQ(ticks, (std::vector<int>{60, 240, 420, 600}));
    d.Dispose();
    frames.Frames(200);
    EXPECT_EQ(ticks.size(), 4u);
}

TEST(TimerTest, DisposedBeforeItsTimeNeverFires) {
    ManualFrames frames;
    Recorder<std::int64_t> out;
    Disposable d = Timer(0.2).Subscribe(out.Sink());
    frames.Frames(5);
    d.Dispose();
    frames.Frames(20);
    EXPECT_TRUE(out.Events().empty());
}

// Taps at the given times (seconds) through a 1 s throttle; the first of every second passes.
TEST(ThrottleFirstTest, PassesTheFirstValueAndIgnoresTheRestOfTheInterval) {
    struct Case {
        std::vector<double> taps;
        std::vector<double> passed;
    };
    // The interval starts at the value that passed: after 0.3, 1.29 is dropped and 1.31 passes. A
    // value exactly at the end passes too, as 1.0 does after 0.0.
    const Case cases[] = {
        {{0.0, 0.1, 0.5, 0.99}, {0.0}},
        {{0.0, 1.0, 1.5, 2.0}, {0.0, 1.0, 2.0}},
        {{0.3, 0.9, 1.29, 1.31}, {0.3, 1.31}},
        {{5.0, 5.0}, {5.0}},
    };
    for (const auto& c : cases) {
        ManualFrames frames;
        Subject<double> taps;
        std::vector<double> passed;
        taps.AsObservable().ThrottleFirst(1.0).Subscribe([&](double t) { passed.push_back(t); });
        for (double t : c.taps) {
            // Only the clock moves and no Tick runs, so the throttle has to compare times when a
            // value arrives.
            frames.SetNow(t);
            taps.OnNext(t);
        }
        EXPECT_EQ(passed, c.passed);
    }
}

TEST(ThrottleFirstTest, EachSubscriptionHasItsOwnInterval) {
    ManualFrames frames;
    Subject<Unit> clicks;
    auto throttled = clicks.AsObservable().ThrottleFirst(1.0);
    int a = 0, b = 0;
    throttled.Subscribe([&](Unit) { ++a; });
    clicks.OnNext(Unit{});
    throttled.Subscribe([&](Unit) { ++b; });
    clicks.OnNext(Unit{});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(ObserveOnMainThreadTest, AlwaysGoesThroughTheDispatcher) {
    std::vector<std::function<void()>> queue;
    FrameScheduler scheduler([] { return 0.0; },
                             [&](std::function<void()> work) { queue.push_back(std::move(work)); });
    FrameScheduler::SetCurrent(&scheduler);
    Recorder<int> out;
    Return(4).ObserveOnMainThread().Subscribe(out.Sink());
    EXPECT_TRUE(out.Events().empty()) << "already on the main thread, but it must still be posted";
    // The value and the completion are posted separately and run below in that order.
    ASSERT_EQ(queue.size(), 2u);
    for (auto& work : queue) {
        work();
    }
    EXPECT_EQ(out.Events(), (Events{"4", "C"}));
    FrameScheduler::SetCurrent(nullptr);
}

TEST(ObserveOnMainThreadTest, WorkerThreadValueArrivesOnTheMainThreadAndNotAfterDisposal) {
    ManualFrames frames;
    Subject<int> fromWorker;
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> deliveredOn;
    Disposable kept = fromWorker.AsObservable().ObserveOnMainThread().Subscribe(
        [&](int) { deliveredOn.push_back(std::this_thread::get_id()); });
    Recorder<int> dropped;
    Disposable gone = fromWorker.AsObservable().ObserveOnMainThread().Subscribe(dropped.Sink());
    std::thread([&] { fromWorker.OnNext(1); }).join();
    // The value is already posted when this subscription ends, so disposal must still count at
    // delivery, in the frame below.
    gone.Dispose();
    frames.Frame();
    EXPECT_EQ(deliveredOn, (std::vector<std::thread::id>{mainThread}));
    EXPECT_TRUE(dropped.Events().empty());
    kept.Dispose();
}

TEST(FromRoutineTest, StepsOncePerFrameAndCompletesWhenDone) {
    ManualFrames frames;
    int steps = 0;
    Recorder<Unit> out;
    // Returning true ends the routine with one Unit and the completion. Step 4 falls in frame 3,
    // and the frames after it must not call the routine again.
    FromRoutine([&] { return ++steps == 4; }).Subscribe(out.Sink());
    EXPECT_EQ(steps, 1) << "the first step runs at subscription";
    frames.Frames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(out.Events().empty());
    frames.Frames(5);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(out.Events(), (Events{"u", "C"}));
}

TEST(FromRoutineTest, EmitsValuesStopsOnDisposalAndEndsOnThrow) {
    ManualFrames frames;
    Recorder<int> out;
    int n = 0;
    Disposable d = FromRoutine<int>([&](Observer<int>& o) {
                       o.OnNext(++n);
                       return false;
                   }).Subscribe(out.Sink());
    frames.Frames(2);
    d.Dispose();
    frames.Frames(3);
    EXPECT_EQ(out.Events(), (Events{"1", "2", "3"}));

    Recorder<Unit> failed;
    // The first step throws inside Subscribe; the exception must arrive as one error event, not
    // escape to the caller.
    FromRoutine([&]() -> bool { throw std::runtime_error("capture"); }).Subscribe(failed.Sink());
    frames.Frames(2);
    EXPECT_EQ(failed.Events(), (Events{"E:capture"}));
}

TEST(FrameSchedulerTest, CallbacksMayScheduleAndDisposeDuringATick) {
    ManualFrames frames;
    auto& scheduler = frames.Scheduler();
    Events log;
    Disposable victim;
    Disposable hook;
    scheduler.Schedule(0.0, [&] {
        log.push_back("a@" + std::to_string(frames.FrameNumber()));
        // victim is due in this same tick but must not run once disposed. Work added during a tick
        // waits for the next one, even with delay 0, hence c and hook in frame 2.
        victim.Dispose();
        scheduler.Schedule(0.0, [&] { log.push_back("c@" + std::to_string(frames.FrameNumber())); });
        hook = scheduler.EveryFrame([&] {
            log.push_back("hook@" + std::to_string(frames.FrameNumber()));
            hook.Dispose();
        });
    });
    victim = scheduler.Schedule(0.0, [&] { log.push_back("victim"); });
    frames.Frames(3);
    EXPECT_EQ(log, (Events{"a@1", "c@2", "hook@2"}));
}

TEST(FrameSchedulerTest, TimersDueInOneFrameRunInDueOrder) {
    ManualFrames frames;
    Events log;
    frames.Scheduler().Schedule(0.05, [&] { log.push_back("late"); });
    frames.Scheduler().Schedule(0.03, [&] { log.push_back("early"); });
    frames.Scheduler().Schedule(0.05, [&] { log.push_back("late, added second"); });
    // One jump makes all three due in a single tick; stepping by frames would split them between
    // frames 2 and 3. Equal due times keep their scheduling order.
    frames.SetNow(0.1);
    frames.Scheduler().Tick();
    EXPECT_EQ(log, (Events{"early", "late", "late, added second"}));
}

TEST(CompositeDisposableTest, DisposesEverythingIncludingLateArrivals) {
    CompositeDisposable bag;
    int ended = 0;
    Disposable(std::function<void()>([&] { ++ended; })).AddTo(bag);
    AddTo(Disposable(std::function<void()>([&] { ++ended; })), bag);
    EXPECT_EQ(bag.Count(), 2u);
    bag.Dispose();
    bag.Dispose();
    EXPECT_EQ(ended, 2);
    // A bag that is already disposed ends a late arrival at once instead of keeping it.
    Disposable(std::function<void()>([&] { ++ended; })).AddTo(bag);
    EXPECT_EQ(ended, 3);
}

TEST(CompositeDisposableTest, OwnerEndsSubscriptionsAndForgetsFinishedOnes) {
    ManualFrames frames;
    CompositeDisposable owner;
    Subject<int> input;
    int seen = 0;
    input.AsObservable().Subscribe([&](int) { ++seen; }).AddTo(owner);
    for (int i = 0; i < 100; ++i) {
        // ReturnUnit() finishes within Subscribe(), so the owner must not keep its handle, or a
        // long-lived owner would grow with each short subscription.
        ReturnUnit().Subscribe().AddTo(owner);
    }
    EXPECT_EQ(owner.Count(), 1u);
    input.OnNext(1);
    owner.Dispose();
    input.OnNext(2);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(input.HasObservers());
}

} // namespace
} // namespace mivora::rx
