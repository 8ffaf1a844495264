#pragma once

#include <string>
#include <string_view>

namespace mivora::engine {

// Text for places that must stay readable UTF-8 whatever came in (log lines, reports of a file's
// faults): a damaged file's raw bytes would make every tool take the whole log for binary.
class Utf8 {
public:
    // True when every byte belongs to a well-formed sequence (no overlong forms, no surrogates,
    // nothing past U+10FFFF).
    static bool Valid(std::string_view text);
    // `text` with each byte that is not part of a well-formed sequence, and each control
    // character but tab and line break, written as \xNN.
    static std::string Escaped(std::string_view text);
};

} // namespace mivora::engine
