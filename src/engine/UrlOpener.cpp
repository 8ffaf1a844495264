/*
 * Vets an address before opening it: OpenURL extracts the scheme, refuses those outside a fixed
 * list, then refuses control characters, and only then asks the installed launcher, whose result
 * it returns. With no launcher it logs the address and returns true.
 */
#include "engine/UrlOpener.h"

#include "engine/Installed.h"
#include "engine/Log.h"

#include <cctype>

namespace mivora::engine {

namespace {

bool HasControlCharacters(std::string_view text) {
    for (char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and count as below 0x20 without this
        // cast.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string UrlOpener::SchemeOf(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return {};
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return {};
        }
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool UrlOpener::IsAllowedScheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "market" || scheme == "mailto";
}

bool UrlOpener::OpenURL(const std::string& url) {
    std::string scheme = SchemeOf(url);
    if (!IsAllowedScheme(scheme)) {
        Log::Warning("OpenURL refused: the scheme \"" + (scheme.empty() ? std::string("(none)") : scheme) +
                     "\" is not one that may be opened");
        return false;
    }
    if (HasControlCharacters(url)) {
        Log::Warning("OpenURL refused: the address contains control characters");
        return false;
    }
    if (Launcher* launcher = Installed<UrlOpener::Launcher>::Get()) {
        return launcher->Launch(url);
    }
    Log::Info("OpenURL: " + url);
    return true;
}

void UrlOpener::Install(Launcher* launcher) {
    Installed<UrlOpener::Launcher>::Install(launcher);
}

void UrlOpener::Uninstall(Launcher* launcher) {
    Installed<UrlOpener::Launcher>::Uninstall(launcher);
}

} // namespace mivora::engine
