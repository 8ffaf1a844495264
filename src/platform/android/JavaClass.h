#pragma once

#include <memory>
#include <string>
#include <utility>

namespace mivora::platform::android {

// A held reference to an Android class, as the bridge hands it out. Code that keeps one owns
// it until it disposes it; the class's statics themselves live on the stand-in classes.
class JavaClass {
public:
    explicit JavaClass(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    static std::shared_ptr<const JavaClass> Find(std::string name) {
        return std::make_shared<const JavaClass>(std::move(name));
    }

private:
    std::string name_;
};

} // namespace mivora::platform::android
