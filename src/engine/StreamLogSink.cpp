/*
 * Drops messages below the minimum level and flushes each written line at once; user lines take
 * the same path with a prefix added.
 */
#include "engine/StreamLogSink.h"

namespace mivora::engine {

void StreamLogSink::Write(LogLevel level, const std::string& message) {
    if (static_cast<int>(level) < static_cast<int>(minimum_)) {
        return;
    }
    std::fprintf(stream_, "[%s] %s\n", LogLevelName(level), message.c_str());
    std::fflush(stream_);
}

void StreamLogSink::WriteForUser(LogLevel level, const std::string& message) {
    Write(level, "mivora: " + message);
}

} // namespace mivora::engine
