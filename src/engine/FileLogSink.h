#pragma once

#include "engine/LogSink.h"

#include <cstdio>
#include <string>

namespace mivora::engine {

// Every line with its level, flushed at once so a crash loses nothing already logged.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    bool IsOpen() const { return out_ != nullptr; }
    void Write(LogLevel level, const std::string& message) override;

private:
    std::FILE* out_;
    bool failed_ = false;
};

} // namespace mivora::engine
