#include "engine/TypeName.h"

#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace mivora::engine {

std::string TypeName::Dotted(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return Dotted(status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name()));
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
