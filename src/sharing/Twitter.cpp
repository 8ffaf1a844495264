#include "sharing/Twitter.h"

#include "platform/android/Intent.h"
#include "platform/android/PlayerClass.h"
#include "platform/android/Uri.h"
#include "sharing/SharingSettings.h"

namespace mivora::sharing {

namespace android = platform::android;

Twitter::Twitter()
    : playerClass(android::PlayerClass::Class()), uri(android::Uri::Class()),
      url(std::string("twitter://user?screen_name=") + SharingSettings::TwitterScreenName) {}

// The activity, the intent and the parsed address are all released when this returns.
void Twitter::ViewProfile() {
    std::shared_ptr<android::Activity> activity = android::PlayerClass::CurrentActivity();
    auto intent = std::make_shared<android::Intent>();
    intent->SetAction(android::Intent::ACTION_VIEW);
    intent->SetData(android::Uri::Parse(url));
    activity->StartActivity(*intent);
}

} // namespace mivora::sharing
