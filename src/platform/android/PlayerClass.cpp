/*
 * Holds the running activity in a function static. A DesktopActivity is created on first request,
 * or on the next one after nullptr was set, so callers always get an activity.
 */
#include "platform/android/PlayerClass.h"

#include "platform/android/DesktopActivity.h"

namespace mivora::platform::android {

namespace {
std::shared_ptr<Activity>& Current() {
    static std::shared_ptr<Activity> activity;
    return activity;
}
} // namespace

std::shared_ptr<Activity> PlayerClass::CurrentActivity() {
    if (!Current()) {
        Current() = std::make_shared<DesktopActivity>();
    }
    return Current();
}

void PlayerClass::CurrentActivity(std::shared_ptr<Activity> activity) {
    Current() = std::move(activity);
}

} // namespace mivora::platform::android
