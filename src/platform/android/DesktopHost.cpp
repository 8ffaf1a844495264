/*
 * Holds the current host in a function static, shared by the whole process. The logging host is
 * created on first request, and again after the setter has stored nullptr.
 */
#include "platform/android/DesktopHost.h"

#include "platform/android/LoggingDesktopHost.h"

namespace mivora::platform::android {

namespace {
std::shared_ptr<DesktopHost>& CurrentHost() {
    static std::shared_ptr<DesktopHost> host;
    return host;
}
} // namespace

std::shared_ptr<DesktopHost> DesktopHost::Current() {
    if (!CurrentHost()) {
        CurrentHost() = std::make_shared<LoggingDesktopHost>();
    }
    return CurrentHost();
}

void DesktopHost::Current(std::shared_ptr<DesktopHost> host) {
    CurrentHost() = std::move(host);
}

} // namespace mivora::platform::android
