#pragma once

#include "engine/LogLevel.h"
#include "engine/LogSink.h"

#include <memory>
#include <string>
#include <string_view>

namespace mivora::engine {

// The app's one log. Messages are UTF-8 and written exactly as given, Japanese included.
// Safe to call from worker threads: the cloud client logs from its own.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // Also for the user's eyes: the terminal shows these lines and no others, so each one must
    // say something the user can act on, in words they understand.
    static void Tell(LogLevel level, std::string_view message);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
};

} // namespace mivora::engine
