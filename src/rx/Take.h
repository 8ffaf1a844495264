#pragma once

#include "rx/Observable.h"

namespace mivora::rx {

// Take(2):  -1-2-3-  ->  -1-2|      First() is Take(1). A source that ends sooner ends the
// result the same way, without an error.
template <class T> Observable<T> Observable<T>::Take(int count) const {
    auto source = *this;
    return Observable<T>([source, count](ObserverPtr<T> down) {
        if (count <= 0) {
            down->OnCompleted();
            return Disposable();
        }
        return source.Subscribe(
            detail::Relay<T>(std::move(down), [left = count](Observer<T>& out, const T& value) mutable {
                --left;
                out.OnNext(value);
                if (left == 0) {
                    out.OnCompleted();
                }
            }));
    });
}

} // namespace mivora::rx
