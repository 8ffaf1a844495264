/*
 * Turns a stream into a completion signal: one Unit goes out just before the completion, even if
 * the source had no values, while an error passes through without a Unit.
 */
#pragma once

#include "rx/Observable.h"

namespace mivora::rx {

// AsSingleUnit():  -1-2-|  ->  -----u|      one value when the source completes, values dropped.
template <class T> Observable<Unit> Observable<T>::AsSingleUnit() const {
    // Captured by value, so the result can be subscribed to after this Observable object is gone.
    auto source = *this;
    return Observable<Unit>([source](ObserverPtr<Unit> down) {
        struct CompletionObserver final : Observer<T> {
            explicit CompletionObserver(ObserverPtr<Unit> d) : down(std::move(d)) {}
            void OnNext(const T&) override {}
            void OnError(std::exception_ptr error) override { down->OnError(error); }
            void OnCompleted() override {
                down->OnNext(Unit{});
                down->OnCompleted();
            }
            ObserverPtr<Unit> down;
        };
        return source.Subscribe(std::make_shared<CompletionObserver>(std::move(down)));
    });
}

} // namespace mivora::rx
