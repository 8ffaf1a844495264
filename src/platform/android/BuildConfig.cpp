/*
 * Holds one process-wide platform level, which starts at 34 and stays as last set.
 */
#include "platform/android/BuildConfig.h"

namespace mivora::platform::android {

namespace {
int& SdkIntValue() {
    static int value = BuildConfig::DefaultSdkInt;
    return value;
}
} // namespace

int BuildConfig::SdkInt() {
    return SdkIntValue();
}

void BuildConfig::SdkInt(int value) {
    SdkIntValue() = value;
}

} // namespace mivora::platform::android
