#include "platform/cloud/WallClock.h"

#include <ctime>

namespace mivora::platform::cloud {

std::int64_t WallClock::NowMs() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    // Whole seconds first, so the result is exact before 1970 as well (tv_nsec is never negative).
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + static_cast<std::int64_t>(now.tv_nsec / 1000000);
}

} // namespace mivora::platform::cloud
