#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mivora::platform::android {

// Opens a local file or a web address in what the desktop uses for it, by starting the opener
// program ("xdg-open") with the target as its own argument — an argument vector, never a
// shell, so no character of a path or address is ever interpreted. Open returns at once;
// openers are reaped on later calls without waiting, and one that could not start or ended
// with a failure (xdg-open's "no application for this") is reported to the failure handler
// with its target, so the user can be told instead of left wondering.
class SystemViewer {
public:
    using FailureHandler = std::function<void(const std::string& target)>;

    explicit SystemViewer(std::string program = "xdg-open", FailureHandler onFailed = {})
        : program_(std::move(program)), onFailed_(std::move(onFailed)) {}
    // Reaps what has finished and leaves the rest running: quitting never waits for a browser.
    ~SystemViewer();
    SystemViewer(const SystemViewer&) = delete;
    SystemViewer& operator=(const SystemViewer&) = delete;

    // False (and a warning) when the path is not absolute or the program cannot be started.
    bool Open(const std::string& path);
    // The same for an address the engine's URL opener allows (web, store, mail); false for others.
    bool OpenUrl(const std::string& url);
    // Collects openers that have finished, without waiting, reporting the failed ones. Returns
    // how many are still running.
    std::size_t Reap();
    // Waits for every opener started so far (tests).
    void WaitAll();

private:
    struct Running {
        int pid;
        std::string target;
    };
    bool Start(const std::string& target);
    void Finished(const Running& opener, int status);

    std::string program_;
    FailureHandler onFailed_;
    std::vector<Running> running_;
};

} // namespace mivora::platform::android
