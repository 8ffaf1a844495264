#pragma once

#include "support/ScopedEnvironment.h"

namespace mivora::testing {

// Sets whether house ads fill ("house" or "none") for the app started while this lives; the
// setting is read where the ad network is made, at start-up.
struct AdFill : ScopedEnvironment {
    explicit AdFill(const char* value) : ScopedEnvironment("MIVORA_ADS_FILL", value) {}
};

} // namespace mivora::testing
