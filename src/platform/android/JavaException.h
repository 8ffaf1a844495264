#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace mivora::platform::android {

// An Android exception as it reaches C++ through the bridge. what() is the Android message
// alone ("No Activity found to handle Intent { ... }"), which is what a screen shows the user;
// the Java class name is kept apart for logs and for callers that tell failures apart.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string javaClassName, const std::string& message)
        : std::runtime_error(message), javaClassName_(std::move(javaClassName)) {}

    const std::string& JavaClassName() const { return javaClassName_; }

    static constexpr const char* ActivityNotFound = "android.content.ActivityNotFoundException";
    static constexpr const char* IllegalArgument = "java.lang.IllegalArgumentException";
    static constexpr const char* NullPointer = "java.lang.NullPointerException";

private:
    std::string javaClassName_;
};

} // namespace mivora::platform::android
