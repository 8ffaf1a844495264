#pragma once

#include <string>
#include <string_view>

namespace mivora::platform::android {

// One log line per event: control characters in shared texts (line breaks, the tab before the
// link) are written as escapes so a logged intent or clipboard text never spans lines.
class PrintableText {
public:
    static std::string Of(std::string_view text);
};

} // namespace mivora::platform::android
