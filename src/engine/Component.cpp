#include "engine/Component.h"

#include "engine/Entity.h"
#include "engine/Guard.h"

namespace mivora::engine {

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && entity_ && entity_->ActiveInHierarchy();
}

void Component::AddDisposer(std::function<void()> disposer) {
    if (!disposer) {
        return;
    }
    if (destroyRan_) {
        // Tied to something already gone: end it at once instead of leaking it.
        disposer();
        return;
    }
    disposers_.push_back(std::move(disposer));
}

void Component::AddDisposable(rx::Disposable disposable) {
    AddDisposer([disposable] { disposable.Dispose(); });
}

void Component::RunAwake() {
    if (awoken_ || IsDestroyed()) {
        return;
    }
    awoken_ = true;
    Awake();
}

void Component::RunStart() {
    if (started_ || IsDestroyed()) {
        return;
    }
    started_ = true;
    Start();
}

void Component::RunDestroy() {
    if (destroyRan_) {
        return;
    }
    destroyRan_ = true;
    MarkDestroyed();
    Guard::Run("OnDestroy", [this] { OnDestroy(); });
    // Disposers may add more disposers (a subscription ending another): drain until empty.
    while (!disposers_.empty()) {
        auto batch = std::move(disposers_);
        disposers_.clear();
        for (auto& dispose : batch) {
            dispose();
        }
    }
}

} // namespace mivora::engine
