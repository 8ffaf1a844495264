#pragma once

#include "rx/FrameScheduler.h"
#include "rx/Observable.h"

namespace mivora::rx {

// ThrottleFirst(1 s):  -a-b--c----d-  ->  -a----c----d-   a value passes, then values are ignored
// until the interval has passed on the engine clock (a value exactly at its end passes again).
template <class T> Observable<T> Observable<T>::ThrottleFirst(double seconds) const {
    auto source = *this;
    return Observable<T>([source, seconds](ObserverPtr<T> down) {
        FrameScheduler* scheduler = &FrameScheduler::Current();
        return source.Subscribe(
            detail::Relay<T>(std::move(down), [scheduler, seconds, open = true,
                                               openAt = 0.0](Observer<T>& out, const T& value) mutable {
                double now = scheduler->Now();
                if (!open && now + FrameScheduler::Epsilon < openAt) {
                    return;
                }
                open = false;
                openAt = now + seconds;
                out.OnNext(value);
            }));
    });
}

} // namespace mivora::rx
