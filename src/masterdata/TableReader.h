#pragma once

#include "masterdata/MasterDataError.h"
#include "masterdata/RecordFields.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace mivora::masterdata {

// Reads a table resource: a JSON array of objects, keys mapped to properties by the record's
// key table. Missing keys keep construction values, undeclared keys are ignored; anything
// else malformed is an error naming the resource and the element.
class TableReader {
public:
    template <typename T> static std::vector<T> Parse(std::string_view text, const std::string& resource) {
        nlohmann::json root = ParseRoot(text, resource);
        std::vector<T> table;
        table.reserve(root.size());
        const auto fields = RecordFields<T>::Get();
        for (std::size_t index = 0; index < root.size(); ++index) {
            table.push_back(ParseRecord<T>(root[index], fields, resource, index));
        }
        return table;
    }

private:
    static nlohmann::json ParseRoot(std::string_view text, const std::string& resource);
    static std::int32_t ReadInt(const nlohmann::json& value, const char* key, const std::string& where);
    static std::string ReadText(const nlohmann::json& value, const char* key, const std::string& where);
    static std::string Where(const std::string& resource, std::size_t index);
    // " (Id N)" when the element carries a readable id, so an author finds the record by it.
    static std::string IdOf(const nlohmann::json& element);

    template <typename T>
    static T ParseRecord(const nlohmann::json& element, const std::vector<FieldBinding<T>>& fields,
                         const std::string& resource, std::size_t index) {
        if (!element.is_object()) {
            throw MasterDataError(Where(resource, index) + ": not an object");
        }
        const std::string where = Where(resource, index) + IdOf(element);
        T record;
        for (const auto& field : fields) {
            auto it = element.find(field.key);
            if (it == element.end()) {
                continue;
            }
            if (field.setInt) {
                field.setInt(record, ReadInt(*it, field.key, where));
            } else {
                field.setText(record, ReadText(*it, field.key, where));
            }
        }
        return record;
    }
};

} // namespace mivora::masterdata
