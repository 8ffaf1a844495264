/*
 * Decides whether an address may be contacted and assembles request URLs from text alone, with no
 * shared state. The check lowercases the address, cuts out the host, then weighs scheme and host
 * together. The assembly joins its parts as given and escapes nothing, so values have to go
 * through EscapeQueryValue before they are put in a query.
 */
#include "platform/cloud/Url.h"

#include <cctype>

namespace mivora::platform::cloud {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // std::tolower is undefined for negative values, which a plain char above 0x7f may be,
        // hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string_view Authority(std::string_view url) {
    std::size_t start = url.find("://");
    if (start == std::string_view::npos) {
        return {};
    }
    start += 3;
    std::size_t end = url.find_first_of("/?#", start);
    return url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Spelled out rather than <cctype>, whose answers depend on the locale.
bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// No byte that could end a request line or header, no fragment (everything after it stays on
// this side, credentials included), and the host ends at a path: "host?@other" or "host#@other"
// would read as one host here and as another to the HTTP library.
bool IsPlainBase(std::string_view url) {
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '#' || c == '\\') {
            return false;
        }
    }
    // Needs "://" to be present, since npos + 3 would wrap round to 2; IsAllowed makes sure by
    // testing for an empty host first.
    std::size_t start = url.find("://");
    std::size_t end = url.find_first_of("/?#", start + 3);
    return end == std::string_view::npos || url[end] == '/';
}

} // namespace

std::string Url::Host(std::string_view url) {
    std::string_view authority = Authority(url);
    if (authority.find('@') != std::string_view::npos) {
        return "";
    }
    // An IPv6 address has colons of its own, so it is cut at the bracket, not at the port's colon:
    // "[::1]:80" gives "[::1]".
    if (StartsWith(authority, "[")) {
        std::size_t close = authority.find(']');
        return close == std::string_view::npos ? "" : Lower(authority.substr(0, close + 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

// Compares exactly, so `host` must already be lower case, as Host returns it.
bool Url::IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    if (!StartsWith(host, "127.")) {
        return false;
    }
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return dots == 3;
}

bool Url::IsAllowed(std::string_view url) {
    std::string lower = Lower(url);
    std::string host = Host(lower);
    if (host.empty() || !IsPlainBase(lower)) {
        return false;
    }
    if (StartsWith(lower, "https://")) {
        return true;
    }
    return StartsWith(lower, "http://") && IsLoopbackHost(host);
}

std::string Url::EscapeQueryValue(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Unsigned, so that the shift gives an index from 0 to 15 for bytes above 0x7f too: 0xC3
        // becomes "%C3".
        auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(c)) {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0f];
        }
    }
    return out;
}

std::string Url::WithPathAndQuery(std::string_view base, std::string_view path, std::string_view query) {
    std::size_t mark = base.find('?');
    std::string_view existing = mark == std::string_view::npos ? std::string_view{} : base.substr(mark + 1);
    std::string out(base.substr(0, mark));
    while (!out.empty() && out.back() == '/') {
        out.pop_back();
    }
    out += path;
    out += '?';
    if (!existing.empty()) {
        out += existing;
        if (!query.empty()) {
            out += '&';
        }
    }
    out += query;
    return out;
}

} // namespace mivora::platform::cloud
