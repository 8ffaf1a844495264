#pragma once

#include "rx/Observable.h"
#include "rx/ObserverList.h"

#include <exception>
#include <memory>

namespace mivora::rx {

// A hot stream that code pushes values into. Copies share one subject. A subscriber that arrives
// after the end receives only the end (the completion or the error); values pushed after the end
// are ignored.
template <class T> class Subject {
public:
    using ValueType = T;

    Subject() : state_(std::make_shared<State>()) {}

    // Each call holds the state itself: a callback may drop the last handle to this subject.
    void OnNext(const T& value) const { Keep()->OnNext(value); }
    void OnError(std::exception_ptr error) const { Keep()->OnError(error); }
    void OnCompleted() const { Keep()->OnCompleted(); }

    bool HasObservers() const { return !state_->list->Empty(); }
    bool IsStopped() const { return state_->stopped; }

    Observable<T> AsObservable() const {
        auto state = state_;
        return Observable<T>(
            [state](ObserverPtr<T> observer) { return state->Subscribe(std::move(observer)); });
    }
    operator Observable<T>() const { return AsObservable(); }
    // The subject as a sink, for code that takes one.
    ObserverPtr<T> AsObserver() const { return state_; }

private:
    struct State final : Observer<T> {
        void OnNext(const T& value) override {
            if (stopped) {
                return;
            }
            for (const auto& observer : list->Snapshot()) {
                observer->OnNext(value);
            }
        }
        void OnError(std::exception_ptr e) override {
            if (stopped) {
                return;
            }
            stopped = true;
            error = e;
            for (const auto& observer : list->TakeAll()) {
                observer->OnError(e);
            }
        }
        void OnCompleted() override {
            if (stopped) {
                return;
            }
            stopped = true;
            for (const auto& observer : list->TakeAll()) {
                observer->OnCompleted();
            }
        }
        Disposable Subscribe(ObserverPtr<T> observer) {
            if (!stopped) {
                return list->Add(std::move(observer));
            }
            if (error) {
                observer->OnError(error);
            } else {
                observer->OnCompleted();
            }
            return Disposable();
        }

        std::shared_ptr<detail::ObserverList<T>> list = std::make_shared<detail::ObserverList<T>>();
        std::exception_ptr error;
        bool stopped = false;
    };

    std::shared_ptr<State> Keep() const { return state_; }

    std::shared_ptr<State> state_;
};

} // namespace mivora::rx
