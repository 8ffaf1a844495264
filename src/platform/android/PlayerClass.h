#pragma once

#include "platform/android/Activity.h"
#include "platform/android/JavaClass.h"

#include <memory>

namespace mivora::platform::android {

// The engine's player class on the phone, whose static field currentActivity is the app's
// running activity. Until something else is set it is the desktop activity; tests put a
// recording activity in its place. Main thread only.
class PlayerClass {
public:
    static constexpr const char* ClassName = "jp.mivora.engine.PlayerActivity";
    static std::shared_ptr<const JavaClass> Class() { return JavaClass::Find(ClassName); }

    static std::shared_ptr<Activity> CurrentActivity();
    // nullptr puts the desktop activity back.
    static void CurrentActivity(std::shared_ptr<Activity> activity);
};

} // namespace mivora::platform::android
