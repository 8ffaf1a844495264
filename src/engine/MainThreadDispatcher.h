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
    // Called after every Post, on the posting thread: a loop that rests between frames wakes up
    // for the work. Must be safe to call from any thread; none by default.
    void Waker(std::function<void()> wake);
    // Runs everything posted before the call. Returns how many items ran.
    std::size_t Drain();
    std::size_t Pending() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::function<void()> wake_;
};

} // namespace mivora::engine
