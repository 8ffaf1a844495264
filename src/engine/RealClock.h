#pragma once

#include "engine/Clock.h"

#include <chrono>

namespace mivora::engine {

// Wall-clock time, with the delta clamped so a stall (a dragged window, a debugger) does not
// make every animation jump to its end. A rest is no stall: nothing was moving, and the timers
// waited for need the whole of it.
class RealClock : public Clock {
public:
    static constexpr double MaxDelta = 0.1;

    double Advance() override;
    void Rested() override { rested_ = true; }

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
    bool rested_ = false;
};

} // namespace mivora::engine
