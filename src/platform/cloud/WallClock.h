#pragma once

#include <cstdint>

namespace mivora::platform::cloud {

// The calendar time in milliseconds since 1970, negative before it. Read from the system's
// seconds and nanoseconds apart, so it holds far beyond the year 2262 where a count of
// nanoseconds in 64 bits (the standard clock's) runs over.
class WallClock {
public:
    static std::int64_t NowMs();
};

} // namespace mivora::platform::cloud
