#pragma once

#include "platform/android/JavaClass.h"

#include <memory>
#include <string>
#include <string_view>

namespace mivora::platform::android {

// An immutable URI reference like android.net.Uri: parsing never fails and keeps the text as
// given; the parts are read from it on demand. Handed around as shared_ptr<const Uri>, the way
// the bridge hands out object references.
class Uri {
public:
    static constexpr const char* ClassName = "android.net.Uri";
    static std::shared_ptr<const JavaClass> Class() { return JavaClass::Find(ClassName); }

    static std::shared_ptr<const Uri> Parse(std::string text);
    // "file://" and the absolute path, each segment encoded.
    static std::shared_ptr<const Uri> FromFile(std::string_view absolutePath);

    // Percent-encodes every byte except letters, digits, "_-!.~'()*" and the bytes in `allow`
    // (uppercase hexadecimal), and reverses it.
    static std::string Encode(std::string_view text, std::string_view allow = {});
    static std::string Decode(std::string_view text);

    const std::string& ToString() const { return text_; }
    // Empty when the text has no scheme ("user?x" or "/path").
    std::string Scheme() const;
    // For hierarchical URIs ("scheme://authority/path?query#fragment"); empty otherwise.
    std::string Authority() const;
    std::string EncodedPath() const;

    explicit Uri(std::string text) : text_(std::move(text)) {}

private:
    std::string_view AfterScheme() const;
    std::string text_;
};

} // namespace mivora::platform::android
