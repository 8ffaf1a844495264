#pragma once

#include "engine/Ref.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace mivora::engine {

// A callback tied to an entity or component that may be gone by the time the callback runs:
// streams, timers, tweens and posted work often outlive the object that set them up. The
// callback holds only a weak reference; while the object lives it gets the object first and the
// call's arguments after, and once the object is destroyed the call does nothing.
//
//   stream.Tap(engine::IfAlive(this, [](Panel& panel, const rx::Unit&) { panel.Mark(); }))
//
// Once the object is gone, a third argument that is a function is called with the same arguments
// instead (what must happen anyway, such as letting a waiting caller go); any other third argument
// is the value to return (a stream that just completes, say). Without one the call returns a
// default-constructed result.
template <typename T, typename F, typename Otherwise = std::nullptr_t> class IfAlive {
public:
    IfAlive(T* target, F body, Otherwise otherwise = nullptr)
        : target_(target), body_(std::move(body)), otherwise_(std::move(otherwise)) {}

    template <typename... A>
    auto operator()(A&&... args) const -> std::invoke_result_t<const F&, T&, A&&...> {
        using R = std::invoke_result_t<const F&, T&, A&&...>;
        if (T* live = target_.Get()) {
            return std::invoke(body_, *live, std::forward<A>(args)...);
        }
        if constexpr (std::is_invocable_v<const Otherwise&, A&&...>) {
            return static_cast<R>(std::invoke(otherwise_, std::forward<A>(args)...));
        } else if constexpr (std::is_void_v<R>) {
            return;
        } else if constexpr (std::is_null_pointer_v<Otherwise>) {
            return R{};
        } else {
            return R(otherwise_);
        }
    }

private:
    Ref<T> target_;
    F body_;
    Otherwise otherwise_;
};

template <typename T, typename F> IfAlive(T*, F) -> IfAlive<T, F>;
template <typename T, typename F, typename Otherwise> IfAlive(T*, F, Otherwise) -> IfAlive<T, F, Otherwise>;

} // namespace mivora::engine
