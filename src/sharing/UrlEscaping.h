#pragma once

#include <string>
#include <string_view>

namespace mivora::sharing {

// The escaping that texts get before they go into a URL. The text is taken as UTF-8 bytes: a
// space becomes "+"; bytes below 0x20 or above 0x7E and the characters
//   @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] `
// become "%" and two lowercase hexadecimal digits; every other byte stays as it is.
// Callers that need %20 for spaces replace "+" afterwards; a "+" of the text is %2b by then.
class UrlEscaping {
public:
    static std::string Escape(std::string_view text);
    // Escape, then every "+" as "%20".
    static std::string EscapeWithPercentSpaces(std::string_view text);
};

} // namespace mivora::sharing
