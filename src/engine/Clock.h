#pragma once

namespace mivora::engine {

// Where the frame loop gets its time. A window runs on the real clock; headless runs on a
// virtual clock with a fixed step, so they are deterministic and as fast as the CPU allows.
class Clock {
public:
    virtual ~Clock() = default;
    // Called once at the start of every frame; returns the frame's delta in seconds.
    virtual double Advance() = 0;
    // The loop rested on purpose since the last frame, with nothing in motion: the next Advance
    // may count the whole pause. A fixed-step clock has nothing to do.
    virtual void Rested() {}
};

} // namespace mivora::engine
