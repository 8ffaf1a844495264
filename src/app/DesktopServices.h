#pragma once

#include "app/DesktopNotice.h"
#include "engine/Signal.h"
#include "engine/UrlOpener.h"

#include <functional>
#include <memory>
#include <string>

namespace mivora::engine {
class Engine;
}

namespace mivora::platform::android {
class SystemDesktopHost;
}

namespace mivora::app {

// What the window build hands to the desktop: every intent, link and share goes through one
// opener program (xdg-open) and the window's clipboard, and whatever the user cannot see
// happen (a copy, an opener that found no application) is told in a notice. Headless runs
// never create this and keep the logging host, so automation and tests touch nothing outside.
// Lives between boot and the engine's end; main thread only.
class DesktopServices : public engine::UrlOpener::Launcher {
public:
    using SetText = std::function<bool(const std::string&)>;

    // `setClipboardText`: the window's clipboard (tests give a recorder).
    DesktopServices(engine::Engine& engine, SetText setClipboardText, std::string openerProgram = "xdg-open");
    ~DesktopServices() override;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // The engine's URL opener ends here in a window: links of the help row and the store page.
    bool Launch(const std::string& url) override;

    // The address a desktop can open for a link meant for the phone: the store app's page
    // becomes the store's web page; anything else stays as it is.
    static std::string ForDesktop(const std::string& url);

    DesktopNotice& Notice() { return notice_; }
    platform::android::SystemDesktopHost& Host() { return *host_; }

private:
    engine::Engine& engine_;
    DesktopNotice notice_;
    std::shared_ptr<platform::android::SystemDesktopHost> host_;
    engine::Signal<>::Connection frameConnection_ = 0;
};

} // namespace mivora::app
