#pragma once

#include "platform/android/DesktopHost.h"

namespace mivora::platform::web {

// What the Android stand-in's intents become in a browser: addresses go through the engine's
// URL opener (same scheme rule, a new tab), text to the browser's clipboard, a file is saved as
// a download, and a SEND goes to the browser's share sheet with the picture as a PNG file where
// the browser can share files; elsewhere the picture is downloaded and the text copied.
class BrowserDesktopHost : public android::DesktopHost {
public:
    void OpenUrl(const std::string& url) override;
    void SetClipboardText(const std::string& text) override;
    void OpenFile(const std::string& path) override;
    void Share(const std::string& text, const std::string& path) override;
};

} // namespace mivora::platform::web
