#pragma once

#include "engine/LogSink.h"

#include <cstdio>

namespace mivora::engine {

// Writes "[Level] message" lines to a C stream (stderr for the program), unbuffered per line. A
// line told to the user reads "[Level] mivora: message", as the terminal shows it, so whoever
// reads the stream (the page's console) can show those alone.
class StreamLogSink : public LogSink {
public:
    explicit StreamLogSink(std::FILE* stream, LogLevel minimum = LogLevel::Info)
        : stream_(stream), minimum_(minimum) {}
    void Write(LogLevel level, const std::string& message) override;
    void WriteForUser(LogLevel level, const std::string& message) override;

private:
    std::FILE* stream_;
    LogLevel minimum_;
};

} // namespace mivora::engine
