#pragma once

#include "platform/android/Activity.h"
#include "platform/android/JavaClass.h"
#include "sharing/Intent.h"

#include <memory>

namespace mivora::sharing {

// The app's running activity, read once on construction, for starting other apps.
class Activity {
public:
    Activity();
    ~Activity() { Dispose(); }
    Activity(const Activity&) = delete;
    Activity& operator=(const Activity&) = delete;

    // Throws platform::android::JavaException when no app handles the intent.
    void StartActivity(const Intent& intent);
    void Dispose();

private:
    std::shared_ptr<const platform::android::JavaClass> playerClass;
    std::shared_ptr<platform::android::Activity> activity;
};

} // namespace mivora::sharing
