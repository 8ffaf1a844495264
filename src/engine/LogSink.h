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
    // A line the user must see or act on (a refused settings file, sound that is off). Sinks
    // that keep every line treat it as any other; the terminal shows only these.
    virtual void WriteForUser(LogLevel level, const std::string& message) { Write(level, message); }
};

} // namespace mivora::engine
