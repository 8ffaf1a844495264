#pragma once

#include "engine/LogSink.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace mivora::engine {

// Keeps every line in memory so tests and automation can look for what happened.
class MemoryLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    void Write(LogLevel level, const std::string& message) override;

    std::vector<Line> Lines() const;
    std::vector<std::string> Messages() const;
    bool Contains(std::string_view text) const;
    // Index of the first line at or after `from` that contains text, or -1.
    int Find(std::string_view text, int from = 0) const;
    int Count(std::string_view text) const;
    int CountAtLevel(LogLevel level) const;
    std::size_t Size() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

} // namespace mivora::engine
