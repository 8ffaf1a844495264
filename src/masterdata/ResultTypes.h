#pragma once

#include <cstdint>

namespace mivora::masterdata {

// The stage a question belongs to. A label for authors and logs: the stages pick their
// questions by axis and group ids alone.
enum class ResultTypes : std::int32_t { None = 0, Axis = 1, Group = 2, Animal = 3 };

const char* ResultTypesName(ResultTypes value);

} // namespace mivora::masterdata
