#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mivora::platform::cloud {

// A server's Retry-After answer: a number of seconds ("120") or an HTTP date ("Sun, 06 Nov 1994
// 08:49:37 GMT", and the two older forms HTTP still allows). How long to wait from `nowMs` (the
// calendar time in ms), never negative; nothing when the value is neither.
class RetryAfter {
public:
    static std::optional<std::int64_t> DelayMs(const std::string& value, std::int64_t nowMs);
    // The date as ms since 1970 (UTC); nothing when it is none of the three forms.
    static std::optional<std::int64_t> ParseDate(const std::string& text);
};

} // namespace mivora::platform::cloud
