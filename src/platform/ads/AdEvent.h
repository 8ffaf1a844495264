#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace mivora::platform::ads {

// An ad's event. Unlike the engine's signals it may be raised on a worker thread (ad networks
// report a closed ad from their own threads), so its handler list is guarded. Handlers run
// outside the lock, on the raising thread; one disconnected from another thread may still
// run once if the event was already being raised.
template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Connection = std::uint64_t;

    Connection Connect(Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        Connection id = ++lastId_;
        handlers_.emplace_back(id, std::make_shared<const Handler>(std::move(handler)));
        return id;
    }

    void Disconnect(Connection id) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
        }
    }

    void Emit(Args... args) const {
        std::vector<std::pair<Connection, std::shared_ptr<const Handler>>> snapshot;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            snapshot = handlers_;
        }
        for (const auto& entry : snapshot) {
            (*entry.second)(args...);
        }
    }

    std::size_t Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Connection, std::shared_ptr<const Handler>>> handlers_;
    Connection lastId_ = 0;
};

} // namespace mivora::platform::ads
