#pragma once

#include "engine/Clock.h"

#include <chrono>

namespace mivora::engine {

// Wall-clock time, with the delta clamped so a stall (a dragged window, a debugger) does not
// make every animation jump to its end.
class RealClock : public Clock {
public:
    static constexpr double MaxDelta = 0.1;

    double Advance() override;

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

} // namespace mivora::engine
