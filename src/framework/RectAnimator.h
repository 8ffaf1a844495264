#pragma once

#include "engine/Ref.h"
#include "framework/AnimationParameters.h"
#include "rx/Observable.h"

#include <vector>

namespace mivora::engine {
class AlphaGroup;
class Rectangle;
} // namespace mivora::engine

namespace mivora::framework {

// Turns a list of animation steps into one timeline of tweens on a rectangle (anchored
// position, rotation, scale) and an alpha group (alpha), plays it and reports its end.
class RectAnimator {
public:
    RectAnimator(engine::Rectangle* targetTransform, engine::AlphaGroup* targetAlphaGroup);

    rx::CompletionStream PlayRectAnimation(const std::vector<AnimationParameters>& steps);
    // The end state of the list on the next update, without visible motion.
    rx::CompletionStream PlayRectAnimationImmediately(const std::vector<AnimationParameters>& steps);

private:
    rx::CompletionStream Play(const std::vector<AnimationParameters>& steps, bool immediately);

    engine::Ref<engine::Rectangle> targetTransform;
    engine::Ref<engine::AlphaGroup> targetAlphaGroup;
};

} // namespace mivora::framework
