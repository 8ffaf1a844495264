/*
 * Draws 16 random bytes and writes them as hyphenated lowercase hex; the fixed version and variant
 * bits are forced in Format, so NewGuid passes its bytes on unmasked.
 */
#include "userdata/Guid.h"

#include <random>

namespace mivora::userdata {

std::string Guid::NewGuid() {
    // random_device draws from the system's entropy source; the id must not repeat across devices.
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t word = source();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    return Format(bytes);
}

std::string Guid::Format(std::array<std::uint8_t, 16> bytes) {
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    // Keeps the low six bits and sets the top two to 10, so the fourth group starts with 8, 9, a
    // or b: 0xff becomes 0xbf.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

} // namespace mivora::userdata
