#pragma once

namespace mivora::engine {

// Where the frame loop gets its time. A window runs on the real clock; headless runs on a
// virtual clock with a fixed step, so they are deterministic and as fast as the CPU allows.
class Clock {
public:
    virtual ~Clock() = default;
    // Called once at the start of every frame; returns the frame's delta in seconds.
    virtual double Advance() = 0;
};

} // namespace mivora::engine
