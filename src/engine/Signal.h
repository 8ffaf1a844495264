#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mivora::engine {

// A list of handlers called in connection order. Emitting walks a snapshot, so a handler may
// connect or disconnect handlers (itself included) while it runs.
template <typename... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Connection = std::uint64_t;

    Connection Connect(Handler handler) {
        Connection id = ++lastId_;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void Disconnect(Connection id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == id) {
                *it->second = nullptr;
                handlers_.erase(it);
                return;
            }
        }
    }

    void Emit(Args... args) {
        auto snapshot = handlers_;
        for (auto& entry : snapshot) {
            // A handler disconnected earlier in this emission is cleared and skipped.
            if (*entry.second) {
                (*entry.second)(args...);
            }
        }
    }

    std::size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<Connection, std::shared_ptr<Handler>>> handlers_;
    Connection lastId_ = 0;
};

} // namespace mivora::engine
