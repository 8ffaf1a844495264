#pragma once

#include "platform/android/DesktopHost.h"
#include "platform/android/SystemViewer.h"

#include <functional>
#include <string>

namespace mivora::platform::android {

// The window build's host: addresses and clipboard text go to the engine's services, handed
// in as functions so this layer needs nothing above it; files open in the system viewer.
class SystemDesktopHost : public DesktopHost {
public:
    using TextAction = std::function<void(const std::string&)>;
    SystemDesktopHost(TextAction openUrl, TextAction setClipboardText, std::string viewerProgram = "xdg-open")
        : openUrl_(std::move(openUrl)), setClipboardText_(std::move(setClipboardText)),
          viewer_(std::move(viewerProgram)) {}

    void OpenUrl(const std::string& url) override { openUrl_(url); }
    void SetClipboardText(const std::string& text) override { setClipboardText_(text); }
    void OpenFile(const std::string& path) override { viewer_.Open(path); }

private:
    TextAction openUrl_;
    TextAction setClipboardText_;
    SystemViewer viewer_;
};

} // namespace mivora::platform::android
