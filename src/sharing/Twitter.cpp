#include "sharing/Twitter.h"

#include "platform/android/Intent.h"
#include "platform/android/JavaException.h"
#include "platform/android/PlayerClass.h"
#include "platform/android/Uri.h"
#include "sharing/SharingSettings.h"

namespace mivora::sharing {

namespace android = platform::android;

Twitter::Twitter()
    : playerClass(android::PlayerClass::Class()), uri(android::Uri::Class()),
      url(std::string("twitter://user?screen_name=") + SharingSettings::TwitterScreenName),
      webUrl(std::string("https://twitter.com/") + SharingSettings::TwitterScreenName) {}

namespace {

void View(android::Activity& activity, const std::string& address) {
    auto intent = std::make_shared<android::Intent>();
    intent->SetAction(android::Intent::ACTION_VIEW);
    intent->SetData(android::Uri::Parse(address));
    activity.StartActivity(*intent);
}

} // namespace

// Without the app the same profile is on the web, which every machine can open; any other
// failure is the caller's. The activity, the intents and the addresses are released on return.
void Twitter::ViewProfile() {
    std::shared_ptr<android::Activity> activity = android::PlayerClass::CurrentActivity();
    try {
        View(*activity, url);
    } catch (const android::JavaException& e) {
        if (e.JavaClassName() != android::JavaException::ActivityNotFound) {
            throw;
        }
        View(*activity, webUrl);
    }
}

} // namespace mivora::sharing
