/*
 * Tests turning mangled type names into readable ones for logs. Classes in plain or nested
 * namespaces must read just as the platform's demangler reads them, and also in a dotted form with
 * capitalized namespaces. Names of other shapes, and damaged ones, must give no value.
 */
#include "engine/TypeName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

class GlobalProbe {};

namespace mivora::typenames {
class Probe {
public:
    class Inner {};
};
namespace deeper {
class Probe {};
} // namespace deeper
template <typename T> class Holder {};
} // namespace mivora::typenames

namespace mivora::engine {
namespace {

class Hidden {};

// What the platform's own demangler makes of a name, as the logs printed it before.
std::string Demangled(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

TEST(TypeNameTest, ClassesInNamespacesReadAsTheDemanglerReadsThem) {
    struct Case {
        const std::type_info& type;
        // Null where the spelling depends on the standard library in use; such cases are compared
        // with the demangler only.
        const char* dotted;
    };
    const std::vector<Case> cases = {
        {typeid(GlobalProbe), "GlobalProbe"},
        {typeid(typenames::Probe), "Mivora.Typenames.Probe"},
        {typeid(typenames::Probe::Inner), "Mivora.Typenames.Probe.Inner"},
        {typeid(typenames::deeper::Probe), "Mivora.Typenames.Deeper.Probe"},
        {typeid(Hidden), "Mivora.Engine.(anonymous namespace).Hidden"},
        // Exceptions are named this way in the logs; the library's inner namespace differs.
        {typeid(std::runtime_error), nullptr},
        {typeid(std::bad_alloc), nullptr},
    };
    for (const Case& c : cases) {
        if (c.dotted) {
            EXPECT_EQ(TypeName::Dotted(c.type), c.dotted) << c.type.name();
        }
        // The substitute text makes an unread name fail as a mismatch instead of accessing an
        // empty optional.
        EXPECT_EQ(TypeName::Qualified(c.type.name()).value_or("(none)"), Demangled(c.type.name()));
    }
}

TEST(TypeNameTest, OtherShapesAndDamagedNamesAreNotRead) {
    struct Local {};
    // Templates, function-local classes and built-in types come first. Of the damaged names, one
    // lacks its closing E, one has text after it, one claims nine characters where seven are left,
    // and the last gives a length too large for 64 bits.
    for (const char* mangled :
         {typeid(typenames::Holder<int>).name(), typeid(Local).name(), typeid(int).name(), "", "N",
          "N6mivora", "N6mivoraE5Extra", "N9mivoraE", "N0E", "99999999999999999999x"}) {
        EXPECT_FALSE(TypeName::Qualified(mangled)) << mangled;
    }
}

} // namespace
} // namespace mivora::engine
