#pragma once

#include "rx/CompositeDisposable.h"
#include "rx/Observable.h"

#include <optional>
#include <vector>

namespace mivora::rx {

namespace detail {

template <class T> struct WhenAllState {
    explicit WhenAllState(ObserverPtr<std::vector<T>> d, std::size_t count)
        : down(std::move(d)), values(count) {}

    void Deliver(std::size_t index, const T& value) {
        if (done || values[index]) {
            return;
        }
        values[index] = value;
        if (--remaining == 0) {
            std::vector<T> all;
            all.reserve(values.size());
            for (auto& v : values) {
                all.push_back(std::move(*v));
            }
            Finish();
            down->OnNext(all);
            down->OnCompleted();
        }
    }
    // A stream that ends without a value means the whole can never deliver: end without one too.
    void Completed(std::size_t index) {
        if (!done && !values[index]) {
            Finish();
            down->OnCompleted();
        }
    }
    void Failed(std::exception_ptr error) {
        if (!done) {
            Finish();
            down->OnError(error);
        }
    }
    void Finish() {
        done = true;
        subscriptions.Dispose();
    }

    ObserverPtr<std::vector<T>> down;
    std::vector<std::optional<T>> values;
    std::size_t remaining = values.size();
    CompositeDisposable subscriptions;
    bool done = false;
};

} // namespace detail

// WhenAll([a, b]):  a: --1----|   b: ----2--|   ->  ----[1,2]|
// One value, the first value of every stream in list order, once each has delivered; an empty
// list delivers at once.
template <class T> Observable<std::vector<T>> WhenAll(std::vector<Observable<T>> streams) {
    using V = std::vector<T>;
    return Observable<V>([streams](ObserverPtr<V> down) {
        if (streams.empty()) {
            down->OnNext(V());
            down->OnCompleted();
            return Disposable();
        }
        auto state = std::make_shared<detail::WhenAllState<T>>(std::move(down), streams.size());
        for (std::size_t i = 0; i < streams.size() && !state->done; ++i) {
            state->subscriptions.Add(
                streams[i].Subscribe([state, i](const T& value) { state->Deliver(i, value); },
                                     [state](std::exception_ptr error) { state->Failed(error); },
                                     [state, i] { state->Completed(i); }));
        }
        return Disposable([state] { state->Finish(); });
    });
}

// WhenAll of completion streams is itself a completion stream.
inline CompletionStream WhenAll(std::vector<CompletionStream> streams) {
    return WhenAll<Unit>(std::move(streams)).AsUnit();
}

} // namespace mivora::rx
