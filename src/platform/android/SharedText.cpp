/*
 * Takes a trailing web link off a shared text; unless a single http or https address follows the
 * last tab, the whole text stays the message.
 */
#include "platform/android/SharedText.h"

#include "engine/UrlOpener.h"

namespace mivora::platform::android {

SharedText::Parts SharedText::Split(const std::string& text) {
    // Searching from the end lets the message contain tabs itself.
    std::size_t tab = text.rfind('\t');
    if (tab == std::string::npos) {
        return {text, ""};
    }
    std::string link = text.substr(tab + 1);
    std::string scheme = engine::UrlOpener::SchemeOf(link);
    bool oneAddress = link.find_first_of(" \t\r\n") == std::string::npos;
    if (!oneAddress || (scheme != "https" && scheme != "http")) {
        return {text, ""};
    }
    return {text.substr(0, tab), link};
}

} // namespace mivora::platform::android
