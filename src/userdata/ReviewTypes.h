#pragma once

#include <cstdint>
#include <string>

namespace mivora::userdata {

// The state of the store-review prompt, stored in the user record as its number.
enum class ReviewTypes : std::int32_t {
    None = 0,  // new user; no decision taken yet
    Show = 1,  // the review dialog is due
    Wrote = 2, // the user accepted and was sent to the store page
    Block = 3, // the user declined
    Later = 4, // the user asked to be reminded later
};

// The value's name for log lines; a number without a name comes out in decimal.
std::string ReviewTypesName(ReviewTypes value);

} // namespace mivora::userdata
