/*
 * Escapes control characters and backslashes byte by byte; bytes from 0x80 up pass unchanged,
 * which keeps UTF-8 text intact.
 */
#include "platform/android/PrintableText.h"

namespace mivora::platform::android {

std::string PrintableText::Of(std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            // Doubled so that a typed backslash and n differ from an escaped line break.
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Byte 0x1b becomes \x1b.
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace mivora::platform::android
