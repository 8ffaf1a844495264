#pragma once

#include "userdata/ReviewTypes.h"

#include <cstdint>
#include <optional>

namespace mivora::userdata {
class UUser;
}

namespace mivora::title {

// Decides at every visit of the home screen whether the store-review dialog is due, from the
// answer the user gave last time and the number of diagnoses started. A state that becomes due
// never opens the dialog at once: it opens at the next visit, so nobody is asked twice in a row
// without having used the app in between.
class ReviewRule {
public:
    struct Decision {
        // The state to store now, when it changes.
        std::optional<userdata::ReviewTypes> next;
        // Whether the dialog opens at this visit.
        bool showDialog = false;
    };

    static Decision Decide(userdata::ReviewTypes stored, std::int32_t exeCount);
    // Decides for the record and writes a new state through; true when the dialog opens now.
    static bool Apply(userdata::UUser& user);
};

} // namespace mivora::title
