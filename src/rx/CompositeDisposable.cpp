#include "rx/CompositeDisposable.h"

#include <algorithm>

namespace mivora::rx {

CompositeDisposable::CompositeDisposable() : state_(std::make_shared<State>()) {}

void CompositeDisposable::Add(Disposable disposable) {
    if (state_->disposed) {
        disposable.Dispose();
        return;
    }
    auto& items = state_->items;
    // Owners that live long collect many short subscriptions; drop the finished ones now and
    // then so the bag does not grow without bound.
    if (items.size() >= state_->pruneAt) {
        items.erase(
            std::remove_if(items.begin(), items.end(), [](const Disposable& d) { return d.IsDisposed(); }),
            items.end());
        state_->pruneAt = std::max<std::size_t>(16, items.size() * 2);
    }
    items.push_back(std::move(disposable));
}

void CompositeDisposable::DisposeAll(State& state) {
    // Disposing may add to or clear this very bag: work on a list taken out of it.
    std::vector<Disposable> items;
    items.swap(state.items);
    for (const auto& item : items) {
        item.Dispose();
    }
}

void CompositeDisposable::Clear() {
    auto keep = state_;
    DisposeAll(*keep);
}

void CompositeDisposable::Dispose() {
    auto keep = state_;
    keep->disposed = true;
    DisposeAll(*keep);
}

bool CompositeDisposable::IsDisposed() const {
    return state_->disposed;
}

std::size_t CompositeDisposable::Count() const {
    return static_cast<std::size_t>(std::count_if(state_->items.begin(), state_->items.end(),
                                                  [](const Disposable& d) { return !d.IsDisposed(); }));
}

Disposable CompositeDisposable::AsDisposable() const {
    std::weak_ptr<State> weak = state_;
    return Disposable([weak] {
        if (auto state = weak.lock()) {
            state->disposed = true;
            DisposeAll(*state);
        }
    });
}

} // namespace mivora::rx
