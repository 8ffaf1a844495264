/*
 * Turns the start-up status into text spelled like its enumerators.
 */
#include "platform/cloud/DependencyStatus.h"

namespace mivora::platform::cloud {

std::string DependencyStatusName(DependencyStatus status) {
    // There is no default case, so compilers can warn when a new enumerator is not handled.
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a number outside the enumerators: 7 gives "7".
    return std::to_string(static_cast<int>(status));
}

} // namespace mivora::platform::cloud
