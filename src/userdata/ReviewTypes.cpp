/*
 * Maps a review state to its name; the switch has no default, so a number outside the enum reaches
 * the decimal fallback: 7 gives "7".
 */
#include "userdata/ReviewTypes.h"

namespace mivora::userdata {

std::string ReviewTypesName(ReviewTypes value) {
    switch (value) {
    case ReviewTypes::None:
        return "None";
    case ReviewTypes::Show:
        return "Show";
    case ReviewTypes::Wrote:
        return "Wrote";
    case ReviewTypes::Block:
        return "Block";
    case ReviewTypes::Later:
        return "Later";
    }
    return std::to_string(static_cast<std::int32_t>(value));
}

} // namespace mivora::userdata
