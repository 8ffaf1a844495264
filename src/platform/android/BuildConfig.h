#pragma once

namespace mivora::platform::android {

// The app's identity on the phone and the platform level it runs on. The level decides how
// files are handed to other apps (content URIs from level 24 on); tests set it to check both.
class BuildConfig {
public:
    static constexpr const char* ApplicationId = "jp.mivora.app";
    static constexpr int DefaultSdkInt = 34;

    static int SdkInt();
    static void SdkInt(int value);
};

} // namespace mivora::platform::android
