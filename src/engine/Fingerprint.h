#pragma once

#include <string>
#include <string_view>

namespace mivora::engine {

// A short, stable name for a text (FNV-1a, 64 bits, as 16 hex digits): to tell texts apart or
// name a file after one, never to keep a secret.
class Fingerprint {
public:
    static std::string Of(std::string_view text);
};

} // namespace mivora::engine
