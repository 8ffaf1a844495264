/*
 * Builds each kind of tween and registers it with the current TweenManager before returning it.
 * The manager's list shares ownership, so a caller may drop the returned handle and the tween
 * still plays. Registering does not render anything, so ease, delay or callbacks set on the handle
 * right after creation are in place before the first update.
 */
#include "tween/Tweens.h"

#include "tween/RotationTween.h"
#include "tween/TweenManager.h"
#include "tween/ValueTween.h"

namespace mivora::tween {

namespace {

// Keeps the concrete type, so callers can still reach SetSeed on a shake or OnUpcoming on a text.
template <class T> std::shared_ptr<T> Started(std::shared_ptr<T> tween) {
    TweenManager::Current().Add(tween);
    return tween;
}

// Callers name T themselves, because it cannot be deduced from a lambda such as those in ToAlpha.
template <class T>
TweenPtr ValueTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    return Started(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

} // namespace

TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return ValueTo<float>(std::move(getter), std::move(setter), end, duration);
}

TweenPtr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
            float duration) {
    return ValueTo<Vector2>(std::move(getter), std::move(setter), end, duration);
}

TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
            float duration) {
    return ValueTo<Vector3>(std::move(getter), std::move(setter), end, duration);
}

TweenPtr ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                 float duration) {
    auto alphaOf = [getter] { return getter().a; };
    // Each lambda holds its own copy of getter, as both run long after this call has returned.
    // Writing reads the whole colour again and replaces just its alpha.
    auto withAlpha = [getter, setter](float a) { setter(getter().WithAlpha(a)); };
    return ValueTo<float>(alphaOf, withAlpha, endAlpha, duration);
}

TweenPtr ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration, RotateMode mode) {
    return Started(
        std::make_shared<RotationTween>(std::move(getter), std::move(setter), end, duration, mode));
}

std::shared_ptr<ShakeTween> ShakeRotation(std::function<Vector3()> getter,
                                          std::function<void(Vector3)> setter, float duration,
                                          Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // Drawn even if SetSeed replaces it later, so each shake moves the manager's random state on
    // by one step. The order in which shakes are created therefore decides their seeds.
    auto seed = TweenManager::Current().NextRandom();
    return Started(std::make_shared<ShakeTween>(std::move(getter), std::move(setter), duration, strength,
                                                vibrato, randomness, fadeOut, seed));
}

std::shared_ptr<TextTween> ToText(std::function<std::string()> getter,
                                  std::function<void(const std::string&)> setter, std::string end,
                                  float duration, bool richText) {
    return Started(std::make_shared<TextTween>(std::move(getter), std::move(setter), std::move(end), duration,
                                               richText));
}

} // namespace mivora::tween
