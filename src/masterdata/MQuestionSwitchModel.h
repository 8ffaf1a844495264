#pragma once

#include <cstdint>

namespace mivora::masterdata {

// One stage boundary, counted in master-data questions answered.
class MQuestionSwitchModel {
public:
    static constexpr const char* TableName = "MQuestionSwitches";

    std::int32_t Id() const { return id; }
    void Id(std::int32_t value) { id = value; }
    std::int32_t EndCount() const { return endCount; }
    void EndCount(std::int32_t value) { endCount = value; }

private:
    std::int32_t id = 0;
    std::int32_t endCount = 0;
};

} // namespace mivora::masterdata
