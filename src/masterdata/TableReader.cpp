/*
 * Turns JSON text into checked values for the record parser in the header. The root is parsed
 * first, then each element gets a location label that the value readers put into their errors.
 * Failures here surface as MasterDataError, and no state is kept between calls.
 */
#include "masterdata/TableReader.h"

#include "engine/Utf8.h"

#include <cstdint>

namespace mivora::masterdata {

nlohmann::json TableReader::ParseRoot(std::string_view text, const std::string& resource) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number beyond a double ("1e999") is an out_of_range error. The
        // message quotes what was last read, which for a file that is not UTF-8 is raw bytes.
        throw MasterDataError(resource + ": not valid JSON: " + engine::Utf8::Escaped(e.what()));
    }
    // Valid JSON can still have the wrong shape: "[]" passes as an empty table, "{}" does not.
    if (!root.is_array()) {
        throw MasterDataError(resource + ": the root is not an array");
    }
    return root;
}

// The index counts from zero, so the first record is "element 0".
std::string TableReader::Where(const std::string& resource, std::size_t index) {
    return resource + ": element " + std::to_string(index);
}

// An absent or non-integer id yields no suffix rather than an error, since this only labels other
// errors.
std::string TableReader::IdOf(const nlohmann::json& element) {
    auto id = element.find("Id");
    if (id == element.end() || !id->is_number_integer() || id->get<std::int64_t>() > INT32_MAX ||
        id->get<std::int64_t>() < INT32_MIN) {
        return "";
    }
    return " (Id " + std::to_string(id->get<std::int64_t>()) + ")";
}

std::int32_t TableReader::ReadInt(const nlohmann::json& value, const char* key, const std::string& where) {
    // Unsigned values also count as integers in this library, so they go first:
    // 18446744073709551615 read as signed would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
        }
    } else if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(v);
        }
    }
    // Out-of-range integers land here too, as do 1.0, null and "1".
    throw MasterDataError(where + ": \"" + key + "\" must be a 32-bit integer");
}

std::string TableReader::ReadText(const nlohmann::json& value, const char* key, const std::string& where) {
    // An explicit null clears the text, whereas a missing key never reaches this method.
    if (value.is_null()) {
        return std::string();
    }
    if (!value.is_string()) {
        throw MasterDataError(where + ": \"" + key + "\" must be a text");
    }
    return value.get<std::string>();
}

} // namespace mivora::masterdata
