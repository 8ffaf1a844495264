#include "platform/android/SystemDesktopHost.h"

namespace mivora::platform::android {

SystemDesktopHost::SystemDesktopHost(SetText setClipboardText, Tell tell, std::string openerProgram)
    : setClipboardText_(std::move(setClipboardText)), tell_(std::move(tell)),
      viewer_(std::move(openerProgram), [this](const std::string& target) { OpenFailed(target); }) {}

// Copying leaves nothing to see, so the notice is the only sign that the share did something.
void SystemDesktopHost::SetClipboardText(const std::string& text) {
    if (setClipboardText_(text) && tell_) {
        tell_(CopiedNotice);
    }
}

void SystemDesktopHost::OpenFailed(const std::string& target) {
    if (tell_) {
        tell_(!target.empty() && target.front() == '/' ? NoAppForFileNotice : NoAppForLinkNotice);
    }
}

} // namespace mivora::platform::android
