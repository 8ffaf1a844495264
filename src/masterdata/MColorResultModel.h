#pragma once

#include <cstdint>
#include <string>

namespace mivora::masterdata {

// One colour type: its display name reads right before an animal name.
class MColorResultModel {
public:
    static constexpr const char* TableName = "MColorResults";

    std::int32_t Id() const { return id; }
    void Id(std::int32_t value) { id = value; }
    const std::string& Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    const std::string& Description() const { return description; }
    void Description(std::string value) { description = std::move(value); }

private:
    std::int32_t id = 0;
    std::string name;
    std::string description;
};

} // namespace mivora::masterdata
