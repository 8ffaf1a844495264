#pragma once

#include <cstdint>

namespace mivora::tween {

// Fast takes the shortest way to the target orientation per axis (0 -> 360 does not move);
// FastBeyond360 interpolates the Euler angles themselves (0 -> 360 turns once).
enum class RotateMode : std::int32_t { Fast = 0, FastBeyond360 = 1 };

inline const char* RotateModeName(RotateMode mode) {
    return mode == RotateMode::Fast ? "Fast" : "FastBeyond360";
}

} // namespace mivora::tween
