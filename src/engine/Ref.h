#pragma once

#include "engine/Object.h"

#include <memory>
#include <type_traits>

namespace mivora::engine {

// A weak reference to an entity or component. It never keeps its target alive and says
// whether the target was destroyed, which single-instance lookups rely on to find again.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& target) : target_(target) {}
    explicit Ref(T* target) {
        if (target) {
            target_ = std::static_pointer_cast<T>(
                std::const_pointer_cast<Object>(static_cast<const Object*>(target)->shared_from_this()));
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.Weak()) {}

    // The live target, or nullptr once it was destroyed (or never set).
    T* Get() const {
        std::shared_ptr<T> locked = target_.lock();
        if (!locked || static_cast<const Object*>(locked.get())->IsDestroyed()) {
            return nullptr;
        }
        return locked.get();
    }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    const std::weak_ptr<T>& Weak() const { return target_; }
    // A token that expires with the target, for tweens and callbacks that must not outlive it.
    std::weak_ptr<const void> Token() const { return target_; }
    void Reset() { target_.reset(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    std::weak_ptr<T> target_;
};

} // namespace mivora::engine
