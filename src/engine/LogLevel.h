/*
 * Names the severity that travels with each log line to the sinks.
 */
#pragma once

namespace mivora::engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

} // namespace mivora::engine
