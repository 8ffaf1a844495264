#pragma once

#include "engine/LogSink.h"

#include <fstream>
#include <string>

namespace mivora::engine {

// Every line with its level, flushed at once so a crash loses nothing already logged.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    bool IsOpen() const { return out_.is_open(); }
    void Write(LogLevel level, const std::string& message) override;

private:
    std::ofstream out_;
};

} // namespace mivora::engine
