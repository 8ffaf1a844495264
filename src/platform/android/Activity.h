#pragma once

#include "platform/android/Intent.h"

namespace mivora::platform::android {

// The running activity that other apps are started from. StartActivity throws JavaException
// when nothing can handle the intent, as the phone does.
class Activity {
public:
    virtual ~Activity() = default;
    virtual void StartActivity(const Intent& intent) = 0;
};

} // namespace mivora::platform::android
