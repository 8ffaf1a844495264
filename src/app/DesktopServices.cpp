/*
 * Connects the engine to the desktop for as long as this object lives. The constructor makes its
 * host the current DesktopHost, installs itself as the URL opener and has the host reap at the end
 * of each frame; the destructor undoes all three. Links opened through the engine arrive at
 * Launch, which adapts the address and passes it to the host.
 */
#include "app/DesktopServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "masterdata/Constant.h"
#include "platform/android/DesktopHost.h"
#include "platform/android/SystemDesktopHost.h"

namespace mivora::app {

using platform::android::DesktopHost;
using platform::android::SystemDesktopHost;

// The host's callback uses notice_, which is declared before host_ and so is constructed first.
DesktopServices::DesktopServices(engine::Engine& engine, SetText setClipboardText, std::string openerProgram)
    : engine_(engine), notice_(engine),
      host_(std::make_shared<SystemDesktopHost>(
          std::move(setClipboardText), [this](const std::string& text) { notice_.Show(text); },
          std::move(openerProgram))) {
    DesktopHost::Current(host_);
    engine::UrlOpener::Install(this);
    frameConnection_ = engine_.onEndOfFrame.Connect([this] { host_->Reap(); });
}

DesktopServices::~DesktopServices() {
    engine_.onEndOfFrame.Disconnect(frameConnection_);
    engine::UrlOpener::Uninstall(this);
    DesktopHost::Current(nullptr);
}

bool DesktopServices::Launch(const std::string& url) {
    std::string address = ForDesktop(url);
    engine::Log::Info("OpenURL: " + address);
    host_->OpenUrl(address);
    return true;
}

// Only an exact match is swapped; a store address with anything appended passes through unchanged.
std::string DesktopServices::ForDesktop(const std::string& url) {
    // No desktop has the store app, but every browser shows the same page on the web.
    return url == masterdata::Constant::StoreUrl ? std::string(masterdata::Constant::StoreUrlHttps) : url;
}

} // namespace mivora::app
