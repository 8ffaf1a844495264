#include "engine/ScreenCapture.h"

#include "engine/Files.h"
#include "engine/Log.h"

namespace mivora::engine {

namespace {

ScreenCapture::Target*& CurrentTarget() {
    static ScreenCapture::Target* target = nullptr;
    return target;
}

} // namespace

std::shared_ptr<ScreenCapture::Request> ScreenCapture::CaptureScreenshot(const std::string& path) {
    std::string file =
        !path.empty() && path.front() == '/' ? path : Files::Combine(Files::PersistentDataPath(), path);
    auto request = std::make_shared<Request>(file);
    if (path.empty()) {
        Log::Error("Screen capture failed: no file name given");
        request->Finish(false);
        return request;
    }
    if (Target* target = CurrentTarget()) {
        target->QueueCapture(request);
    } else {
        Log::Error("Screen capture failed: " + file + ": there is no screen to capture");
        request->Finish(false);
    }
    return request;
}

void ScreenCapture::Install(Target* target) {
    CurrentTarget() = target;
}

void ScreenCapture::Uninstall(Target* target) {
    if (CurrentTarget() == target) {
        CurrentTarget() = nullptr;
    }
}

} // namespace mivora::engine
