#pragma once

#include "base/Vector2.h"
#include "base/Vector3.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

#include <functional>

namespace mivora::tween {

inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}

// A property driven from its value at the start of play to a target. The ends are set exactly,
// not computed, so a finished tween leaves precisely its target behind.
template <class T> class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    T StartValue() const { return start_; }
    T EndValue() const { return end_; }

protected:
    void Begin() override { start_ = getter_(); }
    void Apply(double position) override {
        if (position >= 1.0) {
            setter_(end_);
        } else if (position <= 0.0) {
            setter_(start_);
        } else {
            setter_(Interpolate(start_, end_, Ease(ResolvedEase(), static_cast<float>(position))));
        }
    }
    void Release() override {
        Tween::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

} // namespace mivora::tween
