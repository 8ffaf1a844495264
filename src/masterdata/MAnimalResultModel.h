/*
 * Holds one row of the animal table as plain values; RecordFields binds the JSON keys to the
 * setters, and nothing here checks what they are given.
 */
#pragma once

#include <cstdint>
#include <string>

namespace mivora::masterdata {

// One animal type. Order breaks ties in the ranking: the smaller wins.
class MAnimalResultModel {
public:
    static constexpr const char* TableName = "MAnimalResults";

    std::int32_t Id() const { return id; }
    void Id(std::int32_t value) { id = value; }
    const std::string& Name() const { return name; }
    void Name(std::string value) { name = std::move(value); }
    std::int32_t Order() const { return order; }
    void Order(std::int32_t value) { order = value; }
    const std::string& Description() const { return description; }
    void Description(std::string value) { description = std::move(value); }

private:
    std::int32_t id = 0;
    std::string name;
    // A row without an "Order" key keeps 0, which is smaller than every positive order.
    std::int32_t order = 0;
    std::string description;
};

} // namespace mivora::masterdata
