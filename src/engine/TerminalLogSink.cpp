/*
 * Prints a user message the first time its exact text arrives and drops later repeats.
 */
#include "engine/TerminalLogSink.h"

namespace mivora::engine {

void TerminalLogSink::WriteForUser(LogLevel, const std::string& message) {
    if (!told_.insert(message).second) {
        return;
    }
    std::fprintf(stream_, "mivora: %s\n", message.c_str());
    std::fflush(stream_);
}

} // namespace mivora::engine
