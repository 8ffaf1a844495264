/*
 * Hands each message to the registered sinks, in the order they were added. Write and Tell both
 * escape the text first, then hold the one mutex while they call the sinks, which keeps sink calls
 * from overlapping. AddSink, RemoveSink and ClearSinks take the same mutex, so a sink must not
 * call back into Log: the mutex is not recursive.
 */
#include "engine/Log.h"

#include "engine/Utf8.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace mivora::engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

LogState& State() {
    // Built on first use, so logging also works from another file's static initialisers.
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    }
    return "Unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Whatever a line quotes (a damaged file, a server's answer), the log stays text.
    std::string text = Utf8::Escaped(message);
    std::lock_guard lock(state.mutex);
    for (const auto& sink : state.sinks) {
        sink->Write(level, text);
    }
}

void Log::Tell(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::string text = Utf8::Escaped(message);
    std::lock_guard lock(state.mutex);
    for (const auto& sink : state.sinks) {
        sink->WriteForUser(level, text);
    }
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Drops every entry for this sink, even one added twice; an unknown sink changes nothing.
    state.sinks.erase(std::remove(state.sinks.begin(), state.sinks.end(), sink), state.sinks.end());
}

void Log::ClearSinks() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.clear();
}

} // namespace mivora::engine
