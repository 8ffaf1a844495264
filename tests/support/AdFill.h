#pragma once

#include <cstdlib>

namespace mivora::testing {

// Sets whether house ads fill ("house" or "none") for the app started while this lives; the
// setting is read where the ad network is made, at start-up.
struct AdFill {
    explicit AdFill(const char* value) { ::setenv("MIVORA_ADS_FILL", value, 1); }
    ~AdFill() { ::unsetenv("MIVORA_ADS_FILL"); }
    AdFill(const AdFill&) = delete;
    AdFill& operator=(const AdFill&) = delete;
};

} // namespace mivora::testing
