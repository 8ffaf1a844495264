/*
 * Queues handlers until Complete or Fail ends the operation, then runs them once; both go through
 * Finish.
 */
#include "engine/AsyncOperation.h"

namespace mivora::engine {

void AsyncOperation::OnCompleted(Handler handler) {
    if (!handler) {
        return;
    }
    if (done_) {
        handler(*this);
        return;
    }
    handlers_.push_back(std::move(handler));
}

void AsyncOperation::Complete() {
    Finish();
}

void AsyncOperation::Fail(std::string error) {
    failed_ = true;
    error_ = std::move(error);
    Finish();
}

void AsyncOperation::Finish() {
    if (done_) {
        return;
    }
    // Set before the handlers run, so one that calls OnCompleted again is served at once.
    done_ = true;
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& handler : handlers) {
        handler(*this);
    }
}

} // namespace mivora::engine
