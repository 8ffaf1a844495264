#include "tween/ShakeTween.h"

#include "tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace mivora::tween {

namespace {

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
    // Uniform in [low, high), the same on every platform (standard distributions are not).
    float Range(float low, float high) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return low + (high - low) * static_cast<float>(state_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t state_;
};

constexpr float DegreesToRadians = 3.14159265358979323846f / 180.0f;

} // namespace

ShakeTween::ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double duration,
                       Vector3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), strength_(strength),
      vibrato_(std::max(1, vibrato)), randomness_(std::clamp(randomness, 0.0f, 180.0f)), fadeOut_(fadeOut),
      seed_(seed) {}

ShakeTween& ShakeTween::SetSeed(std::uint32_t seed) {
    seed_ = seed;
    return *this;
}

void ShakeTween::Begin() {
    start_ = getter_();
    int count = std::max(2, static_cast<int>(std::lround(vibrato_ * Duration())));
    Random random(seed_);
    // Each axis swings on its own: every swing turns the previous direction round by 180 degrees,
    // give or take the randomness, and its size follows the cosine of that direction.
    float angles[3] = {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)};
    swings_.clear();
    for (int i = 0; i < count; ++i) {
        float size = fadeOut_ ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        for (float& angle : angles) {
            angle += 180.0f + random.Range(-randomness_, randomness_);
        }
        swings_.push_back({strength_.x * size * std::cos(angles[0] * DegreesToRadians),
                           strength_.y * size * std::cos(angles[1] * DegreesToRadians),
                           strength_.z * size * std::cos(angles[2] * DegreesToRadians)});
    }
}

void ShakeTween::Apply(double position) {
    if (position >= 1.0 || position <= 0.0) {
        setter_(start_);
        return;
    }
    // The path runs start -> swing 1 -> ... -> swing n -> start, every leg the same length.
    float along = Ease(ResolvedEase(), static_cast<float>(position)) * static_cast<float>(swings_.size() + 1);
    along = std::clamp(along, 0.0f, static_cast<float>(swings_.size() + 1));
    auto leg = std::min(static_cast<std::size_t>(along), swings_.size());
    float within = along - static_cast<float>(leg);
    Vector3 from = leg == 0 ? Vector3() : swings_[leg - 1];
    Vector3 to = leg == swings_.size() ? Vector3() : swings_[leg];
    setter_(start_ + Vector3::Lerp(from, to, within));
}

void ShakeTween::Release() {
    Tween::Release();
    getter_ = nullptr;
    setter_ = nullptr;
}

} // namespace mivora::tween
