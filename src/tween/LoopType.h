#pragma once

#include <cstdint>

namespace mivora::tween {

// Restart jumps back to the start after each loop; Yoyo plays every other loop backwards.
enum class LoopType : std::int32_t { Restart = 0, Yoyo = 1 };

inline const char* LoopTypeName(LoopType type) {
    return type == LoopType::Yoyo ? "Yoyo" : "Restart";
}

} // namespace mivora::tween
