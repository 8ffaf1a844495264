#pragma once

#include "platform/android/DesktopHost.h"

namespace mivora::platform::android {

// Headless: does nothing but say at information level what the desktop would have done, in
// the same words as the engine's URL opener ("OpenURL: "), so automation can wait for them.
class LoggingDesktopHost : public DesktopHost {
public:
    void OpenUrl(const std::string& url) override;
    void SetClipboardText(const std::string& text) override;
    void OpenFile(const std::string& path) override;
};

} // namespace mivora::platform::android
