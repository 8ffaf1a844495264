#include "engine/FileLogSink.h"

namespace mivora::engine {

FileLogSink::FileLogSink(const std::string& path) : out_(std::fopen(path.c_str(), "wb")) {}

FileLogSink::~FileLogSink() {
    if (out_) {
        std::fclose(out_);
    }
}

void FileLogSink::Write(LogLevel level, const std::string& message) {
    // A write that failed once (a full disk) stops the file for the rest of the run.
    if (!out_ || failed_) {
        return;
    }
    std::string line = "[" + std::string(LogLevelName(level)) + "] " + message + "\n";
    failed_ = std::fwrite(line.data(), 1, line.size(), out_) != line.size() || std::fflush(out_) != 0;
}

} // namespace mivora::engine
