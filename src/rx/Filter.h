/*
 * Builds a stream that hands on the source values its predicate accepts, with errors and
 * completion relayed as they come.
 */
#pragma once

#include "rx/Observable.h"

namespace mivora::rx {

// Filter(odd):  -1-2-3-|  ->  -1---3-|
template <class T> template <class F> Observable<T> Observable<T>::Filter(F predicate) const {
    auto source = *this;
    return Observable<T>([source, predicate](ObserverPtr<T> down) {
        // Each subscription gets its own copy of the predicate.
        return source.Subscribe(
            detail::Relay<T>(std::move(down), [predicate](Observer<T>& out, const T& value) mutable {
                if (predicate(value)) {
                    out.OnNext(value);
                }
            }));
    });
}

} // namespace mivora::rx
