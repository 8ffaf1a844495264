#pragma once

#include <cstdint>

namespace mivora::masterdata {

// One axis and its two groups. Declared so authored tables keep their form; nothing loads it.
class MAxisModel {
public:
    static constexpr const char* TableName = "MAnimalAxes";

    std::int32_t Id() const { return id; }
    void Id(std::int32_t value) { id = value; }
    std::int32_t MGruopId1() const { return mGruopId1; }
    void MGruopId1(std::int32_t value) { mGruopId1 = value; }
    std::int32_t MGruopId2() const { return mGruopId2; }
    void MGruopId2(std::int32_t value) { mGruopId2 = value; }

private:
    std::int32_t id = 0;
    std::int32_t mGruopId1 = 0;
    std::int32_t mGruopId2 = 0;
};

} // namespace mivora::masterdata
