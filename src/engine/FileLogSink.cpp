#include "engine/FileLogSink.h"

namespace mivora::engine {

FileLogSink::FileLogSink(const std::string& path) : out_(path, std::ios::out | std::ios::trunc | std::ios::binary) {}

void FileLogSink::Write(LogLevel level, const std::string& message) {
    if (!out_) {
        return;
    }
    out_ << '[' << LogLevelName(level) << "] " << message << '\n';
    out_.flush();
}

} // namespace mivora::engine
