#pragma once

#include "base/Vector2.h"
#include "base/Vector3.h"
#include "tween/EaseType.h"

namespace mivora::framework {

// One step of a panel's show or hide animation, as the layout writes it. Every step drives all
// four properties: a step written for the position alone also brings rotation, scale and alpha
// to their values here.
class AnimationParameters {
public:
    enum class JoinTypes : int { Join = 0, Append = 1 };

    AnimationParameters() = default;
    AnimationParameters(JoinTypes joinType, Vector2 position, Vector3 rotation = {},
                        Vector3 scale = Vector3::One(), float alpha = 1.0f, float delay = 0.0f,
                        float duration = 0.0f, tween::EaseType easing = tween::EaseType::Unset)
        : joinType(joinType), position(position), rotation(rotation), scale(scale), alpha(alpha),
          delay(delay), duration(duration), easing(easing) {}

    JoinTypes JoinType() const { return joinType; }
    Vector2 Position() const { return position; }
    Vector3 Rotation() const { return rotation; }
    Vector3 Scale() const { return scale; }
    float Alpha() const { return alpha; }
    float Delay() const { return delay; }
    float Duration() const { return duration; }
    tween::EaseType Easing() const { return easing; }

private:
    JoinTypes joinType = JoinTypes::Join;
    Vector2 position{};
    Vector3 rotation{};
    Vector3 scale = Vector3::One();
    float alpha = 1.0f;
    float delay = 0.0f;
    float duration = 0.0f;
    tween::EaseType easing = tween::EaseType::Unset;
};

} // namespace mivora::framework
