#pragma once

#include "masterdata/ResultTypes.h"

#include <cstdint>
#include <string>

namespace mivora::masterdata {

// One question. An axis question has axis and group id 0, a group question of axis a has
// axis id a and group id 0, an animal question of group g has group id g.
class MQuestionModel {
public:
    static constexpr const char* TableName = "MQuestions";

    std::int32_t Id() const { return id; }
    void Id(std::int32_t value) { id = value; }
    masterdata::ResultTypes ResultType() const { return resultType; }
    void ResultType(masterdata::ResultTypes value) { resultType = value; }
    std::int32_t MAnimalAxisId() const { return mAnimalAxisId; }
    void MAnimalAxisId(std::int32_t value) { mAnimalAxisId = value; }
    std::int32_t MAnimalGroupId() const { return mAnimalGroupId; }
    void MAnimalGroupId(std::int32_t value) { mAnimalGroupId = value; }
    const std::string& Description() const { return description; }
    void Description(std::string value) { description = std::move(value); }

private:
    std::int32_t id = 0;
    masterdata::ResultTypes resultType = masterdata::ResultTypes::None;
    std::int32_t mAnimalAxisId = 0;
    std::int32_t mAnimalGroupId = 0;
    std::string description;
};

} // namespace mivora::masterdata
