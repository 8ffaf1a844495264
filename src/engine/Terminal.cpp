/*
 * Keeps one process-wide stream pointer in an atomic, so threads can read it while another swaps
 * it; null means stderr.
 */
#include "engine/Terminal.h"

#include <atomic>

namespace mivora::engine {

namespace {

std::atomic<std::FILE*>& Current() {
    static std::atomic<std::FILE*> stream{nullptr};
    return stream;
}

} // namespace

std::FILE* Terminal::Stream() {
    std::FILE* stream = Current().load();
    return stream ? stream : stderr;
}

void Terminal::Use(std::FILE* stream) {
    Current().store(stream);
}

} // namespace mivora::engine
