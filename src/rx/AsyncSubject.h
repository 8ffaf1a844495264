#pragma once

#include "rx/Observable.h"
#include "rx/ObserverList.h"

#include <exception>
#include <memory>
#include <optional>

namespace mivora::rx {

// A subject that keeps the last value it receives and hands it, followed by the completion, to
// present and later subscribers only when it completes. Once it has ended it ignores everything.
template <class T> class AsyncSubject {
public:
    using ValueType = T;

    AsyncSubject() : state_(std::make_shared<State>()) {}

    // Each call holds the state itself: a callback may drop the last handle to this subject.
    void OnNext(const T& value) const { Keep()->OnNext(value); }
    void OnError(std::exception_ptr error) const { Keep()->OnError(error); }
    void OnCompleted() const { Keep()->OnCompleted(); }

    bool HasObservers() const { return !state_->list->Empty(); }
    bool IsCompleted() const { return state_->stopped; }

    Observable<T> AsObservable() const {
        auto state = state_;
        return Observable<T>(
            [state](ObserverPtr<T> observer) { return state->Subscribe(std::move(observer)); });
    }
    operator Observable<T>() const { return AsObservable(); }
    ObserverPtr<T> AsObserver() const { return state_; }

private:
    struct State final : Observer<T> {
        void OnNext(const T& value) override {
            if (!stopped) {
                last = value;
            }
        }
        void OnError(std::exception_ptr e) override {
            if (stopped) {
                return;
            }
            stopped = true;
            error = e;
            last.reset();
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
                Deliver(*observer);
            }
        }
        Disposable Subscribe(ObserverPtr<T> observer) {
            if (!stopped) {
                return list->Add(std::move(observer));
            }
            if (error) {
                observer->OnError(error);
            } else {
                Deliver(*observer);
            }
            return Disposable();
        }
        void Deliver(Observer<T>& observer) const {
            if (last) {
                observer.OnNext(*last);
            }
            observer.OnCompleted();
        }

        std::shared_ptr<detail::ObserverList<T>> list = std::make_shared<detail::ObserverList<T>>();
        std::optional<T> last;
        std::exception_ptr error;
        bool stopped = false;
    };

    std::shared_ptr<State> Keep() const { return state_; }

    std::shared_ptr<State> state_;
};

} // namespace mivora::rx
