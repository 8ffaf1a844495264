#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace mivora::engine {

// The only thread-safe queue of the app: worker threads (cloud, ad callbacks) hand work to the
// main thread through it. The frame loop drains it once per frame, in posting order; work posted
// while draining waits for the next frame, so a continuation never runs inside the callback
// that delivered the value.
class MainThreadDispatcher {
public:
    void Post(std::function<void()> work);
    // Runs everything posted before the call. Returns how many items ran.
    std::size_t Drain();
    std::size_t Pending() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace mivora::engine
