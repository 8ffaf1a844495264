#pragma once

#include "engine/LogSink.h"

#include <cstdio>
#include <set>
#include <string>

namespace mivora::engine {

// The user's terminal: only the lines told to the user, each as a plain "mivora: ..." note and
// each at most once a run. Everything else (the flow, the user record, an offline cloud) is for
// the log file, so a normal start prints nothing at all.
class TerminalLogSink : public LogSink {
public:
    explicit TerminalLogSink(std::FILE* stream) : stream_(stream) {}
    void Write(LogLevel, const std::string&) override {}
    void WriteForUser(LogLevel level, const std::string& message) override;

private:
    std::FILE* stream_;
    std::set<std::string> told_;
};

} // namespace mivora::engine
