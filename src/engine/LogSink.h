#pragma once

#include "engine/LogLevel.h"

#include <string>

namespace mivora::engine {

// Receives every log line. Write may be called from any thread, but never concurrently:
// the log serialises its sinks.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, const std::string& message) = 0;
};

} // namespace mivora::engine
