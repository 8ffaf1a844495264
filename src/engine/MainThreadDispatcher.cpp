/*
 * Passes work between threads through a mutex-guarded vector that Drain swaps out whole.
 */
#include "engine/MainThreadDispatcher.h"

#include "engine/Guard.h"

namespace mivora::engine {

void MainThreadDispatcher::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        // Copied under the lock but called after it, so the waker may itself use this dispatcher
        // without deadlock.
        wake = wake_;
    }
    if (wake) {
        wake();
    }
}

void MainThreadDispatcher::Waker(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

std::size_t MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets the lock go before any work runs, so work can call Post; items that throw
        // still count.
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        Guard::Run("main-thread work", work);
    }
    return batch.size();
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

} // namespace mivora::engine
