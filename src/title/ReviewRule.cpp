#include "title/ReviewRule.h"

#include "userdata/UUser.h"

namespace mivora::title {

using userdata::ReviewTypes;

ReviewRule::Decision ReviewRule::Decide(ReviewTypes stored, std::int32_t exeCount) {
    switch (stored) {
    case ReviewTypes::None:
        return {ReviewTypes::Show, false};
    case ReviewTypes::Show:
        return {std::nullopt, true};
    case ReviewTypes::Block:
        // Declining is respected for a while: asked again only every fifth diagnosis.
        if (exeCount % 5 == 0) {
            return {ReviewTypes::Show, false};
        }
        return {};
    case ReviewTypes::Later:
        if (exeCount % 2 == 1) {
            return {ReviewTypes::Show, false};
        }
        return {};
    case ReviewTypes::Wrote:
        return {};
    }
    // A number the record should not hold (a damaged or newer file): leave it alone.
    return {};
}

bool ReviewRule::Apply(userdata::UUser& user) {
    Decision decision = Decide(user.ReviewType(), user.ExeCount());
    if (decision.next) {
        user.ReviewType(*decision.next);
    }
    return decision.showDialog;
}

} // namespace mivora::title
