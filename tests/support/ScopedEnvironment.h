#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mivora::testing {

// Sets (or, given nothing, removes) environment variables for the life of the object and puts
// back what was there before, so a setting never leaks into the next test.
class ScopedEnvironment {
public:
    using Setting = std::pair<std::string, std::optional<std::string>>;

    ScopedEnvironment(std::string name, const std::optional<std::string>& value)
        : ScopedEnvironment(std::vector<Setting>{{std::move(name), value}}) {}

    explicit ScopedEnvironment(const std::vector<Setting>& settings) {
        for (const auto& [name, value] : settings) {
            const char* old = std::getenv(name.c_str());
            previous_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Put(name, value);
        }
    }

    ~ScopedEnvironment() {
        // Backwards, so a name given twice ends as it was before the first.
        for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
            Put(it->first, it->second);
        }
    }

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Put(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::vector<Setting> previous_;
};

} // namespace mivora::testing
