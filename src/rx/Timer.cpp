/*
 * Turns the current FrameScheduler into streams of ticks, looked up at subscription rather than
 * when the stream is built. The one-shot form schedules a single callback and returns its handle.
 * The periodic form keeps a shared PeriodicTimer that schedules one tick at a time: Arm sets it,
 * Fire emits and arms again, and Stop ends the loop.
 */
#include "rx/Timer.h"

#include "rx/FrameScheduler.h"

#include <algorithm>

namespace mivora::rx {

Observable<std::int64_t> Timer(double dueSeconds) {
    return Observable<std::int64_t>([dueSeconds](ObserverPtr<std::int64_t> down) {
        return FrameScheduler::Current().Schedule(dueSeconds, [down] {
            down->OnNext(0);
            down->OnCompleted();
        });
    });
}

namespace {

// One periodic timer: it re-arms itself for the next tick until disposed.
struct PeriodicTimer : std::enable_shared_from_this<PeriodicTimer> {
    PeriodicTimer(FrameScheduler& s, ObserverPtr<std::int64_t> d, double first, double p)
        : scheduler(s), down(std::move(d)), start(s.Now()), firstDue(first), period(std::max(0.0, p)) {}

    void Arm() {
        // For Timer(1, 3) subscribed at 10, ticks are due at 11, 14 and 17; if the first runs at
        // 11.2, the next delay is 2.8, not 3.
        double due = start + firstDue + period * static_cast<double>(count);
        auto self = shared_from_this();
        pending = scheduler.Schedule(due - scheduler.Now(), [self] { self->Fire(); });
    }
    void Fire() {
        if (stopped) {
            return;
        }
        auto keep = down; // the subscriber may dispose the timer from inside OnNext
        // The count moves on before the subscriber runs, so Arm computes the following tick.
        keep->OnNext(count++);
        // Stop may have run inside OnNext; arming then would leave a pending tick after disposal.
        if (!stopped) {
            Arm();
        }
    }
    void Stop() {
        stopped = true;
        pending.Dispose();
        down.reset();
    }

    FrameScheduler& scheduler;
    ObserverPtr<std::int64_t> down;
    double start;
    double firstDue;
    double period;
    std::int64_t count = 0;
    bool stopped = false;
    Disposable pending;
};

} // namespace

Observable<std::int64_t> Timer(double firstSeconds, double periodSeconds) {
    return Observable<std::int64_t>([firstSeconds, periodSeconds](ObserverPtr<std::int64_t> down) {
        auto timer = std::make_shared<PeriodicTimer>(FrameScheduler::Current(), std::move(down), firstSeconds,
                                                     periodSeconds);
        timer->Arm();
        return Disposable([timer] { timer->Stop(); });
    });
}

} // namespace mivora::rx
