#pragma once

#include "rx/DisposableOwner.h"

#include <functional>
#include <memory>

namespace mivora::rx {

// A handle that ends something: a subscription, a timer, a frame hook. Copies share one state,
// so disposing any copy disposes them all; disposing twice does nothing the second time.
// An empty handle has nothing to end and counts as disposed.
class Disposable {
public:
    // What a handle ends. Subscriptions implement it directly to save an allocation.
    class Core {
    public:
        virtual ~Core() = default;
        virtual void Dispose() = 0;
        virtual bool IsDisposed() const = 0;
    };

    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose);
    explicit Disposable(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    void Dispose() const;
    bool IsDisposed() const;

    // Ends this handle when the owner ends (an entity or component being destroyed).
    Disposable AddTo(DisposableOwner& owner) const;
    Disposable AddTo(DisposableOwner* owner) const;

private:
    std::shared_ptr<Core> core_;
};

// The same as Disposable::AddTo, for call sites that read better as a function.
Disposable AddTo(Disposable disposable, DisposableOwner& owner);

} // namespace mivora::rx
