#pragma once

#include "platform/android/Activity.h"

#include <vector>

namespace mivora::platform::android {

// Test double: keeps a copy of every intent started, in order, and starts nothing.
class RecordingActivity : public Activity {
public:
    void StartActivity(const Intent& intent) override { started_.push_back(intent); }
    const std::vector<Intent>& Started() const { return started_; }
    void Clear() { started_.clear(); }

private:
    std::vector<Intent> started_;
};

} // namespace mivora::platform::android
