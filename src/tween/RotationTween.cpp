#include "tween/RotationTween.h"

#include "tween/Ease.h"

#include <cmath>

namespace mivora::tween {

namespace {

// The way from one angle to another that turns least, in (-180, 180].
float ShortestTurn(float from, float to) {
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn <= -180.0f) {
        turn += 360.0f;
    }
    return turn;
}

} // namespace

RotationTween::RotationTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             Vector3 end, double duration, RotateMode mode)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end), mode_(mode) {}

void RotationTween::Begin() {
    start_ = getter_();
    change_ = mode_ == RotateMode::FastBeyond360
                  ? end_ - start_
                  : Vector3(ShortestTurn(start_.x, end_.x), ShortestTurn(start_.y, end_.y),
                            ShortestTurn(start_.z, end_.z));
}

void RotationTween::Apply(double position) {
    // The short way ends at start + turn: the target's orientation, without a jump of 360 degrees
    // in the stored angles on the last frame.
    if (position >= 1.0) {
        setter_(start_ + change_);
    } else if (position <= 0.0) {
        setter_(start_);
    } else {
        setter_(start_ + change_ * Ease(ResolvedEase(), static_cast<float>(position)));
    }
}

void RotationTween::Release() {
    Tween::Release();
    getter_ = nullptr;
    setter_ = nullptr;
}

} // namespace mivora::tween
