#pragma once

#include "rx/Disposable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace mivora::rx {

// The engine clock and the main thread as streams see them. Timers, throttles, routines and
// ObserveOnMainThread read time only from here, never from the wall clock, so a headless run on
// the virtual clock is exact and deterministic. The engine calls Tick() once per frame.
class FrameScheduler {
public:
    using Clock = std::function<double()>;
    using Poster = std::function<void(std::function<void()>)>;

    // Posted work goes to a queue of this scheduler that Tick() drains last.
    explicit FrameScheduler(Clock now);
    // Posted work goes to `post`, which must be safe to call from any thread.
    FrameScheduler(Clock now, Poster post);
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    double Now() const { return now_(); }
    // Hands work to the main thread; safe from any thread.
    void Post(std::function<void()> work);
    // Runs `work` on the first Tick at which Now() has reached the due time (never inside this call).
    Disposable Schedule(double delaySeconds, std::function<void()> work);
    // Runs `work` on every Tick from the next one on, until disposed.
    Disposable EveryFrame(std::function<void()> work);
    // True when any timer, frame hook or posted work ran.
    bool Tick();

    // The earliest due time of a waiting timer (infinity when there is none), and whether a
    // frame hook wants every frame: a loop that rests in between must wake by then.
    double NextDue() const;
    bool HasFrameHooks() const;

    // The scheduler that operators use. Until the engine sets one, a scheduler whose clock stands
    // at zero serves, so nothing crashes; nothing ticks it either.
    static FrameScheduler& Current();
    static void SetCurrent(FrameScheduler* scheduler);

    // Sums of float steps drift (twelve 1/60 s frames add up to a hair under 0.2 s); a due time
    // counts as reached within this margin.
    static constexpr double Epsilon = 1e-9;

private:
    struct Entry;
    class EntryCore;
    Disposable Add(double due, bool everyFrame, std::function<void()> work);
    bool RunDueTimers(double now);
    bool RunFrameHooks();
    bool DrainPosted();
    void Prune();

    Clock now_;
    Poster post_;
    std::vector<std::shared_ptr<Entry>> timers_;
    std::vector<std::shared_ptr<Entry>> frameHooks_;
    std::uint64_t nextSequence_ = 0;
    bool ticking_ = false;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

} // namespace mivora::rx
