#include "platform/android/SystemViewer.h"

#include "engine/Log.h"
#include "platform/android/PrintableText.h"

#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace mivora::platform::android {

SystemViewer::~SystemViewer() {
    WaitAll();
}

#if !defined(__EMSCRIPTEN__)

bool SystemViewer::Open(const std::string& path) {
    Reap();
    // An absolute path cannot be mistaken for an option of the opener.
    if (path.empty() || path.front() != '/') {
        engine::Log::Warning("OpenFile: not an absolute path: " + PrintableText::Of(path));
        return false;
    }
    std::string program = program_;
    std::string argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Log::Warning("OpenFile: cannot start " + program_ + ": " + std::strerror(error));
        return false;
    }
    running_.push_back(static_cast<int>(pid));
    return true;
}

std::size_t SystemViewer::Reap() {
    std::vector<int> still;
    for (int pid : running_) {
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            still.push_back(pid);
        }
    }
    running_.swap(still);
    return running_.size();
}

void SystemViewer::WaitAll() {
    for (int pid : running_) {
        waitpid(pid, nullptr, 0);
    }
    running_.clear();
}

#else

// The browser build has no processes; what it cannot do it says once per request.
bool SystemViewer::Open(const std::string& path) {
    engine::Log::Info("OpenFile: " + PrintableText::Of(path));
    return false;
}
std::size_t SystemViewer::Reap() {
    return 0;
}
void SystemViewer::WaitAll() {}

#endif

} // namespace mivora::platform::android
