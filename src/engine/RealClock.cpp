/*
 * Measures the time between calls; the first call only sets the starting point.
 */
#include "engine/RealClock.h"

#include <algorithm>

namespace mivora::engine {

double RealClock::Advance() {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0;
    }
    double delta = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // After a rest, one gap of 0.5 passes whole; otherwise it becomes 0.1.
    if (rested_) {
        rested_ = false;
        return std::max(delta, 0.0);
    }
    return std::clamp(delta, 0.0, MaxDelta);
}

} // namespace mivora::engine
