/*
 * Mixes the text into a 64-bit hash byte by byte, then spells it in hex.
 */
#include "engine/Fingerprint.h"

#include <cstdint>

namespace mivora::engine {

std::string Fingerprint::Of(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // Highest four bits first, leading zeros kept, so the length is always 16.
    for (int shift = 60; shift >= 0; shift -= 4) {
        out += digits[(hash >> shift) & 0x0f];
    }
    return out;
}

} // namespace mivora::engine
