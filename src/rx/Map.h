/*
 * Builds a stream that emits the selector's result for each source value, with errors and
 * completion relayed unchanged.
 */
#pragma once

#include "rx/Observable.h"

namespace mivora::rx {

// Map(f):  -1-2-|  ->  -f(1)-f(2)-|
template <class T>
template <class F>
Observable<detail::MapResult<T, F>> Observable<T>::Map(F selector) const {
    using R = detail::MapResult<T, F>;
    auto source = *this;
    return Observable<R>([source, selector](ObserverPtr<R> down) {
        return source.Subscribe(
            detail::Relay<T>(std::move(down), [selector](Observer<R>& out, const T& value) mutable {
                // A throwing selector ends the stream with that error, caught by the source's
                // Subscription.
                out.OnNext(selector(value));
            }));
    });
}

} // namespace mivora::rx
