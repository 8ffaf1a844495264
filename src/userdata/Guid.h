#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mivora::userdata {

// Random (version 4) GUIDs in their 36-character lowercase text form, 8-4-4-4-12.
class Guid {
public:
    static std::string NewGuid();
    // Stamps the version and variant bits into 16 random bytes and writes the text form.
    static std::string Format(std::array<std::uint8_t, 16> bytes);
};

} // namespace mivora::userdata
