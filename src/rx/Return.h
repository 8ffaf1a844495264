/*
 * Builds streams that do all their work inside the subscribe lambda: it emits synchronously or not
 * at all, then returns an empty Disposable, because nothing is left running to cancel.
 */
#pragma once

#include "rx/Observable.h"

namespace mivora::rx {

// Return(v):  (v|)   the value and the completion, at subscription.
template <class T> Observable<std::decay_t<T>> Return(T&& value) {
    using V = std::decay_t<T>;
    // The lambda owns one decayed copy and only reads it, so every later subscription gets the
    // same value again.
    return Observable<V>([value = V(std::forward<T>(value))](ObserverPtr<V> down) {
        down->OnNext(value);
        down->OnCompleted();
        return Disposable();
    });
}

// ReturnUnit():  (u|)
inline CompletionStream ReturnUnit() {
    return Return(Unit{});
}

// Empty():  |
template <class T> Observable<T> Empty() {
    return Observable<T>([](ObserverPtr<T> down) {
        down->OnCompleted();
        return Disposable();
    });
}

// Never():  ---------   nothing, ever.
template <class T> Observable<T> Never() {
    return Observable<T>([](ObserverPtr<T>) { return Disposable(); });
}

// Throw(e):  #
template <class T> Observable<T> Throw(std::exception_ptr error) {
    return Observable<T>([error](ObserverPtr<T> down) {
        down->OnError(error);
        return Disposable();
    });
}

} // namespace mivora::rx
