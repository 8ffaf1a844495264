#pragma once

namespace mivora::engine {

// The current engine's frame time, for components: the delta of this frame and the engine time
// since start, both in seconds.
class Time {
public:
    static float DeltaTime();
    static double TimeSinceStart();
    static long FrameCount();
};

} // namespace mivora::engine
