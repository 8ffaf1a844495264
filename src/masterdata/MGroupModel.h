/*
 * Holds one group row as an id and four further ids, filled through the setters that RecordFields
 * binds to JSON keys.
 */
#pragma once

#include <cstdint>

namespace mivora::masterdata {

// One group and its four animals. Declared so authored tables keep their form; nothing loads it.
class MGroupModel {
public:
    static constexpr const char* TableName = "MAnimalGruops";

    std::int32_t Id() const { return id; }
    void Id(std::int32_t value) { id = value; }
    std::int32_t MResultId1() const { return mResultId1; }
    void MResultId1(std::int32_t value) { mResultId1 = value; }
    std::int32_t MResultId2() const { return mResultId2; }
    void MResultId2(std::int32_t value) { mResultId2 = value; }
    std::int32_t MResultId3() const { return mResultId3; }
    void MResultId3(std::int32_t value) { mResultId3 = value; }
    std::int32_t MResultId4() const { return mResultId4; }
    void MResultId4(std::int32_t value) { mResultId4 = value; }

private:
    std::int32_t id = 0;
    // Each of the four has its own key, "MAnimalResultId1" to "MAnimalResultId4"; a key the row
    // lacks leaves its member at 0, and repeated ids are not detected here.
    std::int32_t mResultId1 = 0;
    std::int32_t mResultId2 = 0;
    std::int32_t mResultId3 = 0;
    std::int32_t mResultId4 = 0;
};

} // namespace mivora::masterdata
