#pragma once

#include <string>

namespace mivora::platform::cloud {

// The outcome of the cloud client's start-up check.
enum class DependencyStatus : int {
    Available = 0,
    // No database address is configured: everything waits in the outbox.
    UnavailableMissing = 1,
    // The configured address is not allowed (neither https nor http to a loopback host).
    UnavailableInvalid = 2,
    // The network layer could not be started.
    UnavailableOther = 3,
};

std::string DependencyStatusName(DependencyStatus status);

} // namespace mivora::platform::cloud
