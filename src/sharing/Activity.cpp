/*
 * Starts intents from the activity captured at construction, until Dispose lets go of it.
 */
#include "sharing/Activity.h"

#include "platform/android/JavaException.h"
#include "platform/android/PlayerClass.h"

#include <stdexcept>

namespace mivora::sharing {

namespace android = platform::android;

Activity::Activity()
    : playerClass(android::PlayerClass::Class()), activity(android::PlayerClass::CurrentActivity()) {}

void Activity::StartActivity(const Intent& intent) {
    // Dispose clears both members, so the class reference is tested first: it tells a disposed
    // object from one that found no current activity.
    if (!playerClass) {
        throw std::logic_error("Activity used after Dispose");
    }
    if (!activity) {
        throw android::JavaException(android::JavaException::NullPointer, "currentActivity is null");
    }
    if (!intent.AndroidObject()) {
        throw std::logic_error("StartActivity with a disposed Intent");
    }
    activity->StartActivity(*intent.AndroidObject());
}

void Activity::Dispose() {
    activity.reset();
    playerClass.reset();
}

} // namespace mivora::sharing
