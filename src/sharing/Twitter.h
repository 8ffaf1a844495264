#pragma once

#include "platform/android/JavaClass.h"

#include <memory>
#include <string>

namespace mivora::sharing {

// Opens the maker's account profile in the Twitter app. There is deliberately no web
// fallback: without the app, ViewProfile throws platform::android::JavaException with the
// phone's text, which the caller shows.
class Twitter {
public:
    Twitter();

    void ViewProfile();
    const std::string& Url() const { return url; }

private:
    std::shared_ptr<const platform::android::JavaClass> playerClass;
    std::shared_ptr<const platform::android::JavaClass> uri;
    std::string url;
};

} // namespace mivora::sharing
