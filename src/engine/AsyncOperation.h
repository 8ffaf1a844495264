#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mivora::engine {

// The report of a scene load or unload. It never completes inside the call that started it;
// handlers added after completion run at once.
class AsyncOperation {
public:
    using Handler = std::function<void(const AsyncOperation&)>;

    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }
    void OnCompleted(Handler handler);

    void Complete();
    void Fail(std::string error);

private:
    void Finish();

    bool done_ = false;
    bool failed_ = false;
    std::string error_;
    std::vector<Handler> handlers_;
};

} // namespace mivora::engine
