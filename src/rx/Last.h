/*
 * Holds back the source's values and emits the newest one when the source completes. An error is
 * passed on at once, without the held value.
 */
#pragma once

#include "rx/Observable.h"

#include <optional>

namespace mivora::rx {

// Last():  -1-2-|  ->  -----2|      An empty source completes without a value.
template <class T> Observable<T> Observable<T>::Last() const {
    auto source = *this;
    return Observable<T>([source](ObserverPtr<T> down) {
        struct LastObserver final : Observer<T> {
            explicit LastObserver(ObserverPtr<T> d) : down(std::move(d)) {}
            // Each value replaces the one before: after 1, 2 and completion the sink gets 2.
            void OnNext(const T& value) override { last = value; }
            void OnError(std::exception_ptr error) override { down->OnError(error); }
            void OnCompleted() override {
                // The optional tells an empty source from one whose last value happens to be a
                // default such as 0.
                if (last) {
                    down->OnNext(*last);
                }
                down->OnCompleted();
            }
            ObserverPtr<T> down;
            std::optional<T> last;
        };
        return source.Subscribe(std::make_shared<LastObserver>(std::move(down)));
    });
}

} // namespace mivora::rx
