#pragma once

#include "rx/FrameScheduler.h"
#include "rx/Observable.h"

namespace mivora::rx {

namespace detail {

// Every signal is posted, even when it arrives on the main thread already, so the rest of the
// chain always runs later in the frame loop and never inside the producer's callback.
template <class T> class ObserveOnObserver final : public Observer<T> {
public:
    ObserveOnObserver(ObserverPtr<T> down, FrameScheduler* scheduler)
        : down_(std::move(down)), scheduler_(scheduler) {}

    void OnNext(const T& value) override {
        scheduler_->Post([down = down_, value] { down->OnNext(value); });
    }
    void OnError(std::exception_ptr error) override {
        scheduler_->Post([down = down_, error] { down->OnError(error); });
    }
    void OnCompleted() override {
        scheduler_->Post([down = down_] { down->OnCompleted(); });
    }

private:
    ObserverPtr<T> down_;
    FrameScheduler* scheduler_;
};

} // namespace detail

// ObserveOnMainThread():  -1-2-|  (any thread)  ->  -1-2-| (main thread, through the dispatcher)
template <class T> Observable<T> Observable<T>::ObserveOnMainThread() const {
    auto source = *this;
    return Observable<T>([source](ObserverPtr<T> down) {
        return source.Subscribe(
            std::make_shared<detail::ObserveOnObserver<T>>(std::move(down), &FrameScheduler::Current()));
    });
}

} // namespace mivora::rx
