/*
 * Turns a screenshot request into work for the installed target and cleans up dot-named files in a
 * folder. CaptureScreenshot always returns a request: the target gets it to carry out, or it comes
 * back already finished as failed. Without a target, Prepare does nothing.
 */
#include "engine/ScreenCapture.h"

#include "engine/Files.h"
#include "engine/Installed.h"
#include "engine/Log.h"

#include <filesystem>

namespace mivora::engine {

std::shared_ptr<ScreenCapture::Request> ScreenCapture::CaptureScreenshot(const std::string& path) {
    // "/tmp/a.png" is kept as it is, while "a.png" goes into the persistent data folder.
    std::string file =
        !path.empty() && path.front() == '/' ? path : Files::Combine(Files::PersistentDataPath(), path);
    auto request = std::make_shared<Request>(file);
    if (path.empty()) {
        Log::Error("Screen capture failed: no file name given");
        request->Finish(false);
        return request;
    }
    if (Target* target = Installed<ScreenCapture::Target>::Get()) {
        target->QueueCapture(request);
    } else {
        Log::Error("Screen capture failed: " + file + ": there is no screen to capture");
        request->Finish(false);
    }
    return request;
}

void ScreenCapture::Prepare() {
    if (Target* target = Installed<ScreenCapture::Target>::Get()) {
        target->PrepareCapture();
    }
}

int ScreenCapture::RemoveLeftovers(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    // The error_code overloads keep this from throwing on file system errors: a folder that cannot
    // be opened gives 0, and a failed step ends the loop.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // ".a.png" is deleted and "a.png" stays; directories are passed over, and only successful
        // deletions count.
        if (name.size() > 1 && name.front() == '.' && it->is_regular_file(ec) &&
            Files::Delete(it->path().string())) {
            ++removed;
        }
    }
    if (removed > 0) {
        Log::Info("Removed " + std::to_string(removed) + " unfinished screenshot file(s) from " + folder);
    }
    return removed;
}

void ScreenCapture::Install(Target* target) {
    Installed<ScreenCapture::Target>::Install(target);
}

void ScreenCapture::Uninstall(Target* target) {
    Installed<ScreenCapture::Target>::Uninstall(target);
}

} // namespace mivora::engine
