#pragma once

#include <memory>
#include <string>

namespace mivora::platform::android {

// What the desktop offers in place of the other apps an intent would start. This is the one
// seam between the Android stand-in and the machine it runs on:
//   OpenUrl(url)           hand an http/https address to the system (browser); the engine's
//                          URL opener, which checks the scheme and never uses a shell
//   SetClipboardText(text) put UTF-8 text on the system clipboard
//   OpenFile(path)         show a local file (the result screenshot) in the system viewer
//   Share(text, path)      what a SEND intent becomes: by default the text to the clipboard
//                          and the file (when there is one) to the viewer; the browser build
//                          hands both to the browser's share sheet at once
// None of them blocks the frame or reports back; a failure is logged by the implementation.
// The current host starts as the logging one (what headless runs use); the window build sets
// a system host, tests a recording one. Main thread only.
class DesktopHost {
public:
    virtual ~DesktopHost() = default;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual void OpenFile(const std::string& path) = 0;
    // `text` may be empty; `path` is empty or an existing file.
    virtual void Share(const std::string& text, const std::string& path) {
        if (!text.empty()) {
            SetClipboardText(text);
        }
        if (!path.empty()) {
            OpenFile(path);
        }
    }

    static std::shared_ptr<DesktopHost> Current();
    // nullptr puts the logging host back.
    static void Current(std::shared_ptr<DesktopHost> host);
};

} // namespace mivora::platform::android
