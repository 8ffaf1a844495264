#pragma once

#include "platform/android/Activity.h"
#include "platform/android/DesktopHost.h"

#include <memory>

namespace mivora::platform::android {

// The activity of the desktop build. It logs every intent it is given ("StartActivity: " and
// the intent with its extras) and resolves it the way the desktop can:
//   VIEW of an http/https address    → the host opens it in the browser
//   SEND (directly or in a chooser)  → the text goes to the clipboard, a shared file of ours
//                                      opens in the system viewer
//   anything else (twitter://, an explicit class of another app, no data)
//                                    → JavaException with the phone's ActivityNotFound text
// The host is the current DesktopHost unless one is given.
class DesktopActivity : public Activity {
public:
    DesktopActivity() = default;
    explicit DesktopActivity(std::shared_ptr<DesktopHost> host) : host_(std::move(host)) {}

    void StartActivity(const Intent& intent) override;

private:
    void Resolve(const Intent& intent);
    void Send(const Intent& intent);
    DesktopHost& Host();

    std::shared_ptr<DesktopHost> host_;
};

} // namespace mivora::platform::android
