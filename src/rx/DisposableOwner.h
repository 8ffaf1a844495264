#pragma once

namespace mivora::rx {

class Disposable;

// Anything that ends subscriptions when it ends: entities, components, composites.
class DisposableOwner {
public:
    virtual ~DisposableOwner() = default;
    virtual void AddDisposable(Disposable disposable) = 0;
};

} // namespace mivora::rx
