#pragma once

#include "rx/Disposable.h"
#include "rx/Observer.h"
#include "rx/Unit.h"

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace mivora::rx {

template <class T> class Observable;

namespace detail {

template <class T, class F> using MapResult = std::decay_t<std::invoke_result_t<F&, const T&>>;

template <class T, class F> using FlatMapResult = typename MapResult<T, F>::ValueType;

// Stands between a source and one subscriber. It keeps the stream's grammar (nothing after the
// end or after disposal), turns a throwing callback into an error of this stream, and ends the
// upstream subscription as soon as the stream ends, so finished chains free themselves.
template <class T> class Subscription final : public Observer<T>, public Disposable::Core {
public:
    explicit Subscription(ObserverPtr<T> down) : down_(std::move(down)) {}

    // The source may end the stream while it is still being subscribed; its handle then ends at once.
    void SetUpstream(Disposable upstream) {
        if (stopped_) {
            upstream.Dispose();
        } else {
            upstream_ = std::move(upstream);
        }
    }

    void OnNext(const T& value) override {
        if (stopped_) {
            return;
        }
        auto down = down_; // the callback may dispose this subscription
        try {
            down->OnNext(value);
        } catch (...) {
            OnError(std::current_exception());
        }
    }
    void OnError(std::exception_ptr error) override {
        if (stopped_) {
            return;
        }
        stopped_ = true;
        auto down = std::move(down_);
        try {
            down->OnError(error);
        } catch (...) {
            ReportUnhandledError(std::current_exception());
        }
        EndUpstream();
    }
    void OnCompleted() override {
        if (stopped_) {
            return;
        }
        stopped_ = true;
        auto down = std::move(down_);
        try {
            down->OnCompleted();
        } catch (...) {
            ReportUnhandledError(std::current_exception());
        }
        EndUpstream();
    }

    void Dispose() override {
        if (stopped_) {
            return;
        }
        stopped_ = true;
        down_.reset();
        EndUpstream();
    }
    bool IsDisposed() const override { return stopped_; }

private:
    void EndUpstream() {
        auto upstream = std::move(upstream_);
        upstream_ = Disposable();
        upstream.Dispose();
    }

    ObserverPtr<T> down_;
    Disposable upstream_;
    bool stopped_ = false;
};

} // namespace detail

// A cold stream: nothing happens until it is subscribed, and every subscription runs the
// subscribe function anew. Copies are cheap and share the function.
template <class T> class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<Disposable(ObserverPtr<T>)>;

    // A default-constructed stream has no source; subscribing to it ends with an error.
    Observable() = default;
    explicit Observable(SubscribeFunction subscribe)
        : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

    Disposable Subscribe(ObserverPtr<T> observer) const {
        auto subscription = std::make_shared<detail::Subscription<T>>(std::move(observer));
        Disposable upstream;
        if (!subscribe_) {
            subscription->OnError(
                std::make_exception_ptr(std::logic_error("subscribed to a stream without a source")));
        } else {
            try {
                upstream = (*subscribe_)(subscription);
            } catch (...) {
                subscription->OnError(std::current_exception());
            }
        }
        subscription->SetUpstream(std::move(upstream));
        return Disposable(std::shared_ptr<Disposable::Core>(std::move(subscription)));
    }

    Disposable Subscribe() const { return Subscribe(MakeObserver<T>(nullptr)); }
    Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return Subscribe(MakeObserver<T>(std::move(onNext)));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext,
                         std::function<void(std::exception_ptr)> onError) const {
        return Subscribe(MakeObserver<T>(std::move(onNext), std::move(onError)));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted) const {
        return Subscribe(MakeObserver<T>(std::move(onNext), nullptr, std::move(onCompleted)));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext,
                         std::function<void(std::exception_ptr)> onError,
                         std::function<void()> onCompleted) const {
        return Subscribe(MakeObserver<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }

    // Operators, one per header (included at the end of this file).
    template <class F> Observable<detail::MapResult<T, F>> Map(F selector) const;
    template <class F> Observable<detail::FlatMapResult<T, F>> FlatMap(F selector) const;
    template <class F> Observable<T> Filter(F predicate) const;
    template <class F> Observable<T> Tap(F onNext) const;
    Observable<T> Take(int count) const;
    Observable<T> First() const { return Take(1); }
    Observable<T> Last() const;
    Observable<Unit> AsUnit() const;
    Observable<Unit> AsSingleUnit() const;
    Observable<T> ThrottleFirst(double seconds) const;
    Observable<T> ObserveOnMainThread() const;

private:
    std::shared_ptr<const SubscribeFunction> subscribe_;
};

// A stream of nothing but "done".
using CompletionStream = Observable<Unit>;

// A stream from a subscribe function that feeds the given sink. The function may return the
// Disposable that ends its work, or nothing when there is nothing to end.
template <class T, class F> Observable<T> Create(F subscribe) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, ObserverPtr<T>>>) {
        return Observable<T>([subscribe](ObserverPtr<T> observer) mutable {
            subscribe(std::move(observer));
            return Disposable();
        });
    } else {
        return Observable<T>(std::move(subscribe));
    }
}

} // namespace mivora::rx

#include "rx/AsSingleUnit.h"
#include "rx/AsUnit.h"
#include "rx/Filter.h"
#include "rx/FlatMap.h"
#include "rx/Last.h"
#include "rx/Map.h"
#include "rx/ObserveOnMainThread.h"
#include "rx/Take.h"
#include "rx/Tap.h"
#include "rx/ThrottleFirst.h"
