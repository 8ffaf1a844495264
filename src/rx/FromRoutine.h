#pragma once

#include "rx/FrameScheduler.h"
#include "rx/Observable.h"

#include <functional>
#include <memory>

namespace mivora::rx {

namespace detail {

template <class T> class Routine : public std::enable_shared_from_this<Routine<T>> {
public:
    Routine(std::function<bool(Observer<T>&)> step, ObserverPtr<T> down)
        : step_(std::move(step)), down_(std::move(down)) {}

    void Start(FrameScheduler& scheduler) {
        Step();
        if (!stopped_) {
            auto self = this->shared_from_this();
            frameHook_ = scheduler.EveryFrame([self] { self->Step(); });
        }
    }
    void Stop() {
        stopped_ = true;
        frameHook_.Dispose();
    }

private:
    void Step() {
        if (stopped_) {
            return;
        }
        auto down = down_; // the step may dispose the subscription
        bool done = false;
        try {
            done = step_(*down);
        } catch (...) {
            Stop();
            down->OnError(std::current_exception());
            return;
        }
        if (done && !stopped_) {
            Stop();
            down->OnCompleted();
        }
    }

    std::function<bool(Observer<T>&)> step_;
    ObserverPtr<T> down_;
    Disposable frameHook_;
    bool stopped_ = false;
};

} // namespace detail

// FromRoutine<T>(step):  a routine stepped once per frame. The first step runs at subscription,
// the next ones on every Tick of the frame scheduler; a step sends values to the sink it gets and
// returns true when the routine is over, which completes the stream. A throw ends it with the error.
template <class T> Observable<T> FromRoutine(std::function<bool(Observer<T>&)> step) {
    return Observable<T>([step](ObserverPtr<T> down) {
        auto routine = std::make_shared<detail::Routine<T>>(step, std::move(down));
        routine->Start(FrameScheduler::Current());
        return Disposable([routine] { routine->Stop(); });
    });
}

// FromRoutine(step):  ----u|   a routine without values: one empty value when it is over.
inline CompletionStream FromRoutine(std::function<bool()> step) {
    return FromRoutine<Unit>([step](Observer<Unit>&) { return step(); }).AsSingleUnit();
}

} // namespace mivora::rx
