#pragma once

#include "rx/CompositeDisposable.h"
#include "rx/Observable.h"

namespace mivora::rx {

namespace detail {

// Shared by the outer subscription and every inner one: the result ends when the source has
// ended and every inner stream it started has ended too.
template <class T, class R, class F>
class FlatMapState final : public Observer<T>, public std::enable_shared_from_this<FlatMapState<T, R, F>> {
public:
    FlatMapState(ObserverPtr<R> down, F selector) : down_(std::move(down)), selector_(std::move(selector)) {}

    void OnNext(const T& value) override {
        Observable<R> inner = selector_(value);
        ++active_;
        inners_.Add(inner.Subscribe(std::make_shared<Inner>(this->shared_from_this())));
    }
    void OnError(std::exception_ptr error) override { down_->OnError(error); }
    void OnCompleted() override {
        outerDone_ = true;
        CompleteIfDone();
    }

    void Dispose() { inners_.Dispose(); }

private:
    class Inner final : public Observer<R> {
    public:
        explicit Inner(std::shared_ptr<FlatMapState> state) : state_(std::move(state)) {}
        void OnNext(const R& value) override { state_->down_->OnNext(value); }
        void OnError(std::exception_ptr error) override { state_->down_->OnError(error); }
        void OnCompleted() override {
            --state_->active_;
            state_->CompleteIfDone();
        }

    private:
        std::shared_ptr<FlatMapState> state_;
    };

    void CompleteIfDone() {
        if (outerDone_ && active_ == 0) {
            down_->OnCompleted();
        }
    }

    ObserverPtr<R> down_;
    F selector_;
    CompositeDisposable inners_;
    int active_ = 0;
    bool outerDone_ = false;
};

} // namespace detail

// FlatMap(x => s(x)):  -1------2----|  ->  -s(1)...s(2)...|   each value starts the stream the
// selector returns; their values are merged and the result ends when all of them have ended.
template <class T>
template <class F>
Observable<detail::FlatMapResult<T, F>> Observable<T>::FlatMap(F selector) const {
    using R = detail::FlatMapResult<T, F>;
    auto source = *this;
    return Observable<R>([source, selector](ObserverPtr<R> down) {
        auto state = std::make_shared<detail::FlatMapState<T, R, F>>(std::move(down), selector);
        Disposable outer = source.Subscribe(state);
        return Disposable([state, outer] {
            outer.Dispose();
            state->Dispose();
        });
    });
}

} // namespace mivora::rx
