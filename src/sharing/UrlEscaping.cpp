/*
 * Percent-escapes text byte by byte in one pass; the second form runs that pass and then rewrites
 * its plus signs.
 */
#include "sharing/UrlEscaping.h"

namespace mivora::sharing {

namespace {

bool NeedsPercent(unsigned char byte) {
    static constexpr std::string_view listed = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    return byte < 0x20 || byte > 0x7e || listed.find(static_cast<char>(byte)) != std::string_view::npos;
}

} // namespace

std::string UrlEscaping::Escape(std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        // A char may be signed; taken as unsigned, 0xE3 yields the digits e and 3 rather than a
        // negative index.
        auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            out += '+';
        } else if (NeedsPercent(byte)) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string UrlEscaping::EscapeWithPercentSpaces(std::string_view text) {
    std::string escaped = Escape(text);
    std::string out;
    out.reserve(escaped.size() + escaped.size() / 2);
    // The text "a b+c" arrives here as "a+b%2bc" and leaves as "a%20b%2bc", since a plus at this
    // point can only stand for a space.
    for (char c : escaped) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace mivora::sharing
