#pragma once

#include "base/Vector3.h"
#include "tween/Tween.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mivora::tween {

// Shakes Euler angles around where they were when the shake started, and puts them back there
// exactly at the end. vibrato is the number of swings per second, randomness (0 to 180 degrees)
// how far each swing may stray from simply reversing the previous one, fadeOut shrinks the
// swings towards the end.
class ShakeTween final : public Tween {
public:
    ShakeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double duration,
               Vector3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed);

    // Replaces the seed drawn from the manager; only effective before the shake starts.
    ShakeTween& SetSeed(std::uint32_t seed);
    const std::vector<Vector3>& Swings() const { return swings_; }

protected:
    void Begin() override;
    void Apply(double position) override;
    void Release() override;

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::uint32_t seed_;
    Vector3 start_;
    std::vector<Vector3> swings_;
};

} // namespace mivora::tween
