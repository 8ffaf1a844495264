#pragma once

#include <string>
#include <string_view>

namespace mivora::platform::cloud {

// The few URL operations the cloud clients need.
class Url {
public:
    // True for https, and for http only when the host is a loopback address (a local test peer
    // or emulator); anything else would send records or credentials in the clear. Addresses with
    // user information ("user@host"), spaces or control characters (CR, LF), a fragment ('#'),
    // or a query straight after the host are refused too; a query after a path is kept.
    static bool IsAllowed(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);
    // The host of an absolute URL ("" when there is none); IPv6 hosts keep their brackets.
    static std::string Host(std::string_view url);
    // Percent-encodes everything except the unreserved characters, for query values.
    static std::string EscapeQueryValue(std::string_view text);
    // `base` without a trailing slash, then `path`, then the query parameters already in `base`
    // (if any) followed by `query`.
    static std::string WithPathAndQuery(std::string_view base, std::string_view path, std::string_view query);
};

} // namespace mivora::platform::cloud
