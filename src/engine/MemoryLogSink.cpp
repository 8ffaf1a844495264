/*
 * Appends lines to a vector under a mutex and answers queries under the same mutex with copies or
 * numbers, so that results stay valid while other threads log.
 */
#include "engine/MemoryLogSink.h"

namespace mivora::engine {

void MemoryLogSink::Write(LogLevel level, const std::string& message) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, message});
}

std::vector<MemoryLogSink::Line> MemoryLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> MemoryLogSink::Messages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_) {
        out.push_back(line.message);
    }
    return out;
}

// Takes no lock itself: Find locks the non-recursive mutex, and locking here too would deadlock.
bool MemoryLogSink::Contains(std::string_view text) const { return Find(text) >= 0; }

// A negative start counts as 0 and one past the end gives -1; with lines "a", "b", "a", searching
// "a" from 1 gives 2.
int MemoryLogSink::Find(std::string_view text, int from) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < lines_.size(); ++i) {
        if (lines_[i].message.find(text) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Counts lines, not occurrences: a line "aa" adds 1 for "a".
int MemoryLogSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& line : lines_) {
        n += line.message.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

int MemoryLogSink::CountAtLevel(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& line : lines_) {
        n += line.level == level ? 1 : 0;
    }
    return n;
}

std::size_t MemoryLogSink::Size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace mivora::engine
