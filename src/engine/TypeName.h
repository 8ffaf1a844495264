#pragma once

#include <string>
#include <typeinfo>

namespace mivora::engine {

// The dotted, capitalised name of a type for logs: mivora::title::TitleScene reads
// "Mivora.Title.TitleScene".
class TypeName {
public:
    static std::string Dotted(const std::type_info& type);
    static std::string Dotted(const std::string& qualified);
};

} // namespace mivora::engine
