/*
 * Forwards each query to the current engine and answers zero while there is none, so callers need
 * no check.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace mivora::engine {

float Time::DeltaTime() {
    return Engine::HasCurrent() ? Engine::Current().DeltaTime() : 0.0f;
}

double Time::TimeSinceStart() {
    return Engine::HasCurrent() ? Engine::Current().Time() : 0.0;
}

long Time::FrameCount() {
    return Engine::HasCurrent() ? Engine::Current().FrameCount() : 0;
}

} // namespace mivora::engine
