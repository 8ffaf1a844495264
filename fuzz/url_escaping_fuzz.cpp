// Any bytes through the URL escaper: the result holds only characters that are safe in a query,
// and undoing the escapes gives back exactly the bytes that went in.
#include "sharing/UrlEscaping.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using mivora::sharing::UrlEscaping;

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1; // the escaper writes lowercase digits only
}

bool SafeInQuery(unsigned char c) {
    return c > 0x20 && c < 0x7F && std::strchr("@&;:<>=?\"'/\\!#+$,{}|^[]` ", c) == nullptr;
}

std::string Unescape(std::string_view escaped, bool plusIsSpace) {
    std::string out;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        char c = escaped[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%') {
            if (i + 2 >= escaped.size()) {
                std::abort(); // a cut-off escape
            }
            int high = HexValue(escaped[i + 1]);
            int low = HexValue(escaped[i + 2]);
            if (high < 0 || low < 0) {
                std::abort();
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (SafeInQuery(static_cast<unsigned char>(c))) {
            out += c;
        } else {
            std::abort(); // a byte that should have been escaped
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string escaped = UrlEscaping::Escape(text);
    if (Unescape(escaped, true) != text) {
        std::abort();
    }
    std::string percentSpaces = UrlEscaping::EscapeWithPercentSpaces(text);
    if (percentSpaces.find_first_of("+ ") != std::string::npos || Unescape(percentSpaces, false) != text) {
        std::abort();
    }
    return 0;
}
