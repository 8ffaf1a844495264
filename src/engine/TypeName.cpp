#include "engine/TypeName.h"

#include <cctype>

namespace mivora::engine {

namespace {

// The compiler's name of an unnamed namespace, and how it reads in C++.
constexpr std::string_view AnonymousNamespace = "_GLOBAL__N_1";
constexpr std::string_view AnonymousNamespaceText = "(anonymous namespace)";

// One length-prefixed identifier ("5Title") from `at`; false on anything else.
bool ReadIdentifier(std::string_view mangled, std::size_t& at, std::string& out) {
    std::size_t length = 0;
    std::size_t start = at;
    while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at]))) {
        length = length * 10 + static_cast<std::size_t>(mangled[at] - '0');
        ++at;
        if (length > mangled.size()) {
            return false;
        }
    }
    if (at == start || length == 0 || mangled.size() - at < length) {
        return false;
    }
    std::string_view identifier = mangled.substr(at, length);
    at += length;
    if (!out.empty()) {
        out += "::";
    }
    out += identifier == AnonymousNamespace ? AnonymousNamespaceText : identifier;
    return true;
}

} // namespace

std::optional<std::string> TypeName::Qualified(std::string_view mangled) {
    // The names of classes in namespaces: "5Scene" or "N6mivora5title10TitleSceneE". Templates,
    // local classes and the other abbreviations are other shapes and are not read.
    std::string out;
    std::size_t at = 0;
    bool nested = !mangled.empty() && mangled.front() == 'N';
    if (nested) {
        ++at;
    }
    // "St" abbreviates the standard library's namespace: "St13runtime_error".
    if (mangled.compare(at, 2, "St") == 0) {
        out = "std";
        at += 2;
    }
    do {
        if (!ReadIdentifier(mangled, at, out)) {
            return std::nullopt;
        }
    } while (nested && at < mangled.size() && mangled[at] != 'E');
    if (nested) {
        if (at >= mangled.size() || mangled[at] != 'E') {
            return std::nullopt;
        }
        ++at;
    }
    if (at != mangled.size()) {
        return std::nullopt;
    }
    return out;
}

std::string TypeName::Dotted(const std::type_info& type) {
    auto qualified = Qualified(type.name());
    return Dotted(qualified ? *qualified : std::string(type.name()));
}

std::string TypeName::Dotted(const std::string& qualified) {
    std::string out;
    bool segmentStart = true;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (qualified.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
            segmentStart = true;
            continue;
        }
        char c = qualified[i];
        out += segmentStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        segmentStart = false;
    }
    return out;
}

} // namespace mivora::engine
