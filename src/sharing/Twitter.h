#pragma once

#include "platform/android/JavaClass.h"

#include <memory>
#include <string>

namespace mivora::sharing {

// Opens the maker's account profile in the Twitter app, or on the web where no app takes the
// app's address. Only a failure of the web address too reaches the caller, as
// platform::android::JavaException.
class Twitter {
public:
    Twitter();

    void ViewProfile();
    const std::string& Url() const { return url; }
    const std::string& WebUrl() const { return webUrl; }

private:
    std::shared_ptr<const platform::android::JavaClass> playerClass;
    std::shared_ptr<const platform::android::JavaClass> uri;
    std::string url;
    std::string webUrl;
};

} // namespace mivora::sharing
