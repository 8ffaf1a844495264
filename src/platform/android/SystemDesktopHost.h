#pragma once

#include "platform/android/DesktopHost.h"
#include "platform/android/SystemViewer.h"

#include <functional>
#include <string>

namespace mivora::platform::android {

// The window build's host: addresses and files open through the desktop's opener, text goes
// to the window's clipboard (handed in as a function, so this layer needs nothing above it).
// The user is told, in a short notice, what happened where nothing else on screen would show
// it: the share text was copied, or no application could open a link or the picture.
class SystemDesktopHost : public DesktopHost {
public:
    using SetText = std::function<bool(const std::string&)>;
    using Tell = std::function<void(const std::string&)>;

    static constexpr const char* CopiedNotice = "コピーしました";
    static constexpr const char* NoAppForLinkNotice = "このリンクを開けるアプリが\n見つかりませんでした";
    static constexpr const char* NoAppForFileNotice = "結果の写真を開けるアプリが\n見つかりませんでした";

    SystemDesktopHost(SetText setClipboardText, Tell tell, std::string openerProgram = "xdg-open");

    void OpenUrl(const std::string& url) override { viewer_.OpenUrl(url); }
    void SetClipboardText(const std::string& text) override;
    void OpenFile(const std::string& path) override { viewer_.Open(path); }
    // Once a frame: finds openers that have ended and tells about the ones that failed.
    void Reap() { viewer_.Reap(); }
    // Tests: waits for every opener started.
    void WaitAll() { viewer_.WaitAll(); }

private:
    void OpenFailed(const std::string& target);

    SetText setClipboardText_;
    Tell tell_;
    SystemViewer viewer_;
};

} // namespace mivora::platform::android
