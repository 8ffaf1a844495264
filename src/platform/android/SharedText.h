#pragma once

#include <string>

namespace mivora::platform::android {

// The text of a SEND intent as the share sheet writes it: the message, then a tab and the link
// when there is one. A share sheet that takes the link as a field of its own (the browser's)
// gets them apart again here.
class SharedText {
public:
    struct Parts {
        std::string message;
        // Empty when the text ends in no web address after a tab.
        std::string link;
    };

    static Parts Split(const std::string& text);
};

} // namespace mivora::platform::android
