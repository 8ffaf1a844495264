/*
 * Wraps an end action in a shared core that runs it at most once, and forwards each handle's calls
 * to the core it holds, or treats the handle as ended if it has none.
 */
#include "rx/Disposable.h"

namespace mivora::rx {

namespace {

class ActionCore final : public Disposable::Core {
public:
    explicit ActionCore(std::function<void()> action) : action_(std::move(action)) {}

    void Dispose() override {
        if (disposed_) {
            return;
        }
        // Set before the action runs, so an action that disposes its own handle stops at the check
        // above.
        disposed_ = true;
        // Moved out first: the action may drop the last reference to what owns this core.
        auto action = std::move(action_);
        action_ = nullptr;
        if (action) {
            action();
        }
    }
    bool IsDisposed() const override { return disposed_; }

private:
    std::function<void()> action_;
    bool disposed_ = false;
};

} // namespace

Disposable::Disposable(std::function<void()> onDispose)
    : core_(std::make_shared<ActionCore>(std::move(onDispose))) {}

void Disposable::Dispose() const {
    if (core_) {
        // Keeps the core alive until its Dispose returns, even if the action destroys this handle.
        auto keep = core_;
        keep->Dispose();
    }
}

bool Disposable::IsDisposed() const {
    return !core_ || core_->IsDisposed();
}

Disposable Disposable::AddTo(DisposableOwner& owner) const {
    owner.AddDisposable(*this);
    return *this;
}

Disposable Disposable::AddTo(DisposableOwner* owner) const {
    if (owner == nullptr) {
        // With no owner the handle comes back unattached, and ending it stays with the caller.
        return *this;
    }
    return AddTo(*owner);
}

Disposable AddTo(Disposable disposable, DisposableOwner& owner) {
    return disposable.AddTo(owner);
}

} // namespace mivora::rx
