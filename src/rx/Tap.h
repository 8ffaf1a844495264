#pragma once

#include "rx/Observable.h"

namespace mivora::rx {

// Tap(f):  -1-2-|  ->  -1-2-|  (f(1) and f(2) run just before each value goes on)
template <class T> template <class F> Observable<T> Observable<T>::Tap(F onNext) const {
    auto source = *this;
    return Observable<T>([source, onNext](ObserverPtr<T> down) {
        return source.Subscribe(
            detail::Relay<T>(std::move(down), [onNext](Observer<T>& out, const T& value) mutable {
                onNext(value);
                out.OnNext(value);
            }));
    });
}

} // namespace mivora::rx
