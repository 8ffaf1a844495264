#pragma once

#include "platform/android/DesktopHost.h"

namespace mivora::platform::web {

// What the Android stand-in's intents become in a browser: addresses go through the engine's
// URL opener (same scheme rule, a new tab), text to the browser's clipboard, a file is saved as
// a download, and a SEND goes to the browser's share sheet with the picture as a PNG file, the
// message and the link as fields of their own; where the browser cannot share files, the
// message and the link alone; without a share sheet they are copied, the picture downloaded,
// and a notice on the page says so.
class BrowserDesktopHost : public android::DesktopHost {
public:
    void OpenUrl(const std::string& url) override;
    void SetClipboardText(const std::string& text) override;
    void OpenFile(const std::string& path) override;
    void Share(const std::string& text, const std::string& path) override;
};

} // namespace mivora::platform::web
