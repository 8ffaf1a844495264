#pragma once

#include "rx/UnhandledError.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace mivora::rx {

// The receiving end of a stream (a sink): values, then at most one error or completion.
// Held by shared pointer, so a sink can be handed around and fed later.
template <class T> class Observer {
public:
    virtual ~Observer() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T> using ObserverPtr = std::shared_ptr<Observer<T>>;

// A sink made of functions; any of them may be empty. An error with nowhere to go is reported as
// unhandled rather than dropped.
template <class T> class LambdaObserver final : public Observer<T> {
public:
    LambdaObserver(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                   std::function<void()> onCompleted)
        : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if (onNext_) {
            onNext_(value);
        }
    }
    void OnError(std::exception_ptr error) override {
        if (onError_) {
            onError_(error);
        } else {
            ReportUnhandledError(error);
        }
    }
    void OnCompleted() override {
        if (onCompleted_) {
            onCompleted_();
        }
    }

private:
    std::function<void(const T&)> onNext_;
    std::function<void(std::exception_ptr)> onError_;
    std::function<void()> onCompleted_;
};

template <class T>
ObserverPtr<T> MakeObserver(std::function<void(const T&)> onNext,
                            std::function<void(std::exception_ptr)> onError = nullptr,
                            std::function<void()> onCompleted = nullptr) {
    return std::make_shared<LambdaObserver<T>>(std::move(onNext), std::move(onError), std::move(onCompleted));
}

namespace detail {

// The observer most operators need: the operator decides what a value becomes, errors and
// completion pass through untouched.
template <class T, class U, class OnValue> class RelayObserver final : public Observer<T> {
public:
    RelayObserver(ObserverPtr<U> down, OnValue onValue)
        : down_(std::move(down)), onValue_(std::move(onValue)) {}

    void OnNext(const T& value) override { onValue_(*down_, value); }
    void OnError(std::exception_ptr error) override { down_->OnError(error); }
    void OnCompleted() override { down_->OnCompleted(); }

private:
    ObserverPtr<U> down_;
    OnValue onValue_;
};

template <class T, class U, class OnValue> ObserverPtr<T> Relay(ObserverPtr<U> down, OnValue onValue) {
    return std::make_shared<RelayObserver<T, U, OnValue>>(std::move(down), std::move(onValue));
}

} // namespace detail

} // namespace mivora::rx
