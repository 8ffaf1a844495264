#pragma once

#include "platform/android/JavaClass.h"
#include "platform/android/Uri.h"

#include <memory>
#include <string>

namespace mivora::sharing {

// A parsed URI for an intent's data. Parse escapes the whole text (spaces as %20), so it suits
// a value such as a message, not a full address: its "://" would be escaped too. baseUri is
// kept as given and not used by Parse.
class Uri {
public:
    explicit Uri(std::string baseUri);
    ~Uri() { Dispose(); }
    Uri(const Uri&) = delete;
    Uri& operator=(const Uri&) = delete;

    void Parse(const std::string& text);
    // The Android URI made by the last Parse; empty before.
    const std::shared_ptr<const platform::android::Uri>& Text() const { return text_; }
    const std::string& BaseUri() const { return baseUri; }
    // Releases the class reference and the parsed URI. Parse afterwards is a programming error.
    void Dispose();

private:
    void Text(std::shared_ptr<const platform::android::Uri> value) { text_ = std::move(value); }

    std::shared_ptr<const platform::android::JavaClass> uri;
    std::string baseUri;
    std::shared_ptr<const platform::android::Uri> text_;
};

} // namespace mivora::sharing
