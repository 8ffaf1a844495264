#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace mivora::engine {

// The dotted, capitalised name of a type for logs: mivora::title::TitleScene reads
// "Mivora.Title.TitleScene".
class TypeName {
public:
    static std::string Dotted(const std::type_info& type);
    static std::string Dotted(const std::string& qualified);
    // "mivora::title::TitleScene" from the compiler's name of a class in namespaces (the standard
    // library's too: "std::runtime_error"); nothing for
    // the shapes it does not read (templates, local classes), which then print as the compiler
    // names them.
    static std::optional<std::string> Qualified(std::string_view mangled);
};

} // namespace mivora::engine
