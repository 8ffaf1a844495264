#include "platform/android/SystemViewer.h"

#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "platform/android/PrintableText.h"

#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace mivora::platform::android {

namespace {

bool HasControlCharacters(const std::string& text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

} // namespace

SystemViewer::~SystemViewer() {
    Reap();
}

bool SystemViewer::Open(const std::string& path) {
    Reap();
    // An absolute path cannot be mistaken for an option of the opener.
    if (path.empty() || path.front() != '/') {
        engine::Log::Warning("OpenFile: not an absolute path: " + PrintableText::Of(path));
        return false;
    }
    return Start(path);
}

bool SystemViewer::OpenUrl(const std::string& url) {
    Reap();
    // An allowed scheme starts with a letter, so the address is never read as an option either.
    std::string scheme = engine::UrlOpener::SchemeOf(url);
    if (!engine::UrlOpener::IsAllowedScheme(scheme) || HasControlCharacters(url)) {
        engine::Log::Warning("OpenURL refused: " + PrintableText::Of(url));
        return false;
    }
    return Start(url);
}

#if !defined(__EMSCRIPTEN__)

void SystemViewer::Finished(const Running& opener, int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return;
    }
    engine::Log::Warning(program_ + " found nothing to open " + PrintableText::Of(opener.target) + " with");
    if (onFailed_) {
        onFailed_(opener.target);
    }
}

bool SystemViewer::Start(const std::string& target) {
    std::string program = program_;
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Log::Warning("Open: cannot start " + program_ + ": " + std::strerror(error));
        if (onFailed_) {
            onFailed_(target);
        }
        return false;
    }
    running_.push_back({static_cast<int>(pid), target});
    // Started is all that is known now; whether it found an application is logged when it ends.
    engine::Log::Info("Open with " + program_ + ": " + PrintableText::Of(target));
    return true;
}

std::size_t SystemViewer::Reap() {
    std::vector<Running> still;
    std::vector<std::pair<Running, int>> done;
    for (const Running& opener : running_) {
        int status = 0;
        pid_t result = waitpid(opener.pid, &status, WNOHANG);
        if (result == 0) {
            still.push_back(opener);
        } else if (result == opener.pid) {
            done.push_back({opener, status});
        }
    }
    running_.swap(still);
    // Reported after the list is settled: a handler may open something else.
    for (const auto& [opener, status] : done) {
        Finished(opener, status);
    }
    return running_.size();
}

void SystemViewer::WaitAll() {
    auto running = std::move(running_);
    running_.clear();
    for (const Running& opener : running) {
        int status = 0;
        if (waitpid(opener.pid, &status, 0) == opener.pid) {
            Finished(opener, status);
        }
    }
}

#else

void SystemViewer::Finished(const Running&, int) {}

// The browser build has no processes; what it cannot do it says once per request.
bool SystemViewer::Start(const std::string& target) {
    engine::Log::Info("Open: " + PrintableText::Of(target));
    return false;
}
std::size_t SystemViewer::Reap() {
    return 0;
}
void SystemViewer::WaitAll() {}

#endif

} // namespace mivora::platform::android
