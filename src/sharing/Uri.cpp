/*
 * Escapes a text and holds its parsed URI until the next Parse or Dispose; the class reference
 * doubles as the mark of a live object.
 */
#include "sharing/Uri.h"

#include "sharing/UrlEscaping.h"

#include <stdexcept>

namespace mivora::sharing {

Uri::Uri(std::string baseUri) : uri(platform::android::Uri::Class()), baseUri(std::move(baseUri)) {}

void Uri::Parse(const std::string& text) {
    if (!uri) {
        throw std::logic_error("Uri.Parse after Dispose");
    }
    Text(platform::android::Uri::Parse(UrlEscaping::EscapeWithPercentSpaces(text)));
}

void Uri::Dispose() {
    uri.reset();
    text_.reset();
}

} // namespace mivora::sharing
