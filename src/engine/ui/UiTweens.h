#pragma once

#include "base/Vector2.h"
#include "base/Vector3.h"
#include "tween/RotateMode.h"
#include "tween/ShakeTween.h"
#include "tween/TextTween.h"
#include "tween/Tween.h"

#include <memory>
#include <string>

namespace mivora::engine {

class AlphaGroup;
class Entity;
class Graphic;
class Label;
class Rectangle;

// Tweens of user-interface properties. Each is linked to its component, so a tween whose
// object was destroyed stops silently instead of touching freed memory.
class UiTweens {
public:
    static tween::TweenPtr AnchorPos(Rectangle& rect, Vector2 end, float duration);
    // The world-space rotation; FastBeyond360 turns through every degree to the target.
    static tween::TweenPtr Rotate(Rectangle& rect, Vector3 end, float duration,
                                  tween::RotateMode mode = tween::RotateMode::Fast);
    static tween::TweenPtr LocalRotate(Rectangle& rect, Vector3 end, float duration,
                                       tween::RotateMode mode = tween::RotateMode::Fast);
    static tween::TweenPtr Scale(Rectangle& rect, Vector3 end, float duration);
    static tween::TweenPtr Fade(AlphaGroup& group, float end, float duration);
    // The object and everything under it from transparent to opaque (through its alpha group,
    // added when it has none).
    static tween::TweenPtr FadeIn(Entity& entity, float duration);
    // The colour alpha of an image or label.
    static tween::TweenPtr Fade(Graphic& graphic, float end, float duration);
    static std::shared_ptr<tween::TextTween> Text(Label& label, std::string end, float duration,
                                                  bool richText = true);
    static std::shared_ptr<tween::ShakeTween> ShakeRotation(Rectangle& rect, float duration, Vector3 strength,
                                                            int vibrato, float randomness, bool fadeOut);
};

} // namespace mivora::engine
