/*
 * Percent-encodes and decodes text, and cuts a URI's parts out of the stored string each time they
 * are asked for. Authority and EncodedPath both work on what AfterScheme leaves, so they agree
 * with Scheme on where the scheme ends. Nothing is validated: a part that is not there comes back
 * empty.
 */
#include "platform/android/Uri.h"

#include <cctype>

namespace mivora::platform::android {

namespace {

bool IsUnreserved(char c) {
    // The cast is needed because isalnum is undefined for negative values, which a byte of a UTF-8
    // sequence can be as a plain char.
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("_-!.~'()*").find(c) != std::string_view::npos;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::shared_ptr<const Uri> Uri::Parse(std::string text) {
    return std::make_shared<const Uri>(std::move(text));
}

std::shared_ptr<const Uri> Uri::FromFile(std::string_view absolutePath) {
    return Parse("file://" + Encode(absolutePath, "/"));
}

std::string Uri::Encode(std::string_view text, std::string_view allow) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsUnreserved(c) || allow.find(c) != std::string_view::npos) {
            out += c;
            continue;
        }
        auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 0xf];
    }
    return out;
}

std::string Uri::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the percent sign; a cut-off or malformed escape such as "%4"
        // or "%zz" is copied through unchanged.
        int high = i + 2 < text.size() && text[i] == '%' ? HexValue(text[i + 1]) : -1;
        int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Uri::Scheme() const {
    std::size_t end = text_.find_first_of(":/?#");
    // The first delimiter has to be a colon with something before it: "mailto:x" gives "mailto",
    // while "a/b:c" stops at the slash and has no scheme.
    return end != std::string::npos && end > 0 && text_[end] == ':' ? text_.substr(0, end) : std::string();
}

std::string_view Uri::AfterScheme() const {
    std::string scheme = Scheme();
    // The returned view points into text_, so it must not outlive this Uri.
    std::string_view rest(text_);
    rest.remove_prefix(scheme.empty() ? 0 : scheme.size() + 1);
    return rest;
}

std::string Uri::Authority() const {
    std::string_view rest = AfterScheme();
    if (rest.substr(0, 2) != "//") {
        return {};
    }
    rest.remove_prefix(2);
    return std::string(rest.substr(0, rest.find_first_of("/?#")));
}

std::string Uri::EncodedPath() const {
    std::string_view rest = AfterScheme();
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        std::size_t slash = rest.find_first_of("/?#");
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash);
    }
    return std::string(rest.substr(0, rest.find_first_of("?#")));
}

} // namespace mivora::platform::android
