#pragma once

#include <string>
#include <vector>

namespace mivora::platform::android {

// Opens a local file in the desktop's viewer by starting the opener program ("xdg-open") with
// the path as its own argument — an argument vector, never a shell, so no character of a path
// is ever interpreted. Open returns at once; finished openers are reaped on later calls and
// when the viewer is destroyed, so none is left behind as a zombie.
class SystemViewer {
public:
    explicit SystemViewer(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SystemViewer();
    SystemViewer(const SystemViewer&) = delete;
    SystemViewer& operator=(const SystemViewer&) = delete;

    // False (and a warning) when the path is not absolute or the program cannot be started.
    bool Open(const std::string& path);
    // Collects openers that have finished, without waiting. Returns how many are still running.
    std::size_t Reap();
    // Waits for every opener started so far (shutdown and tests).
    void WaitAll();

private:
    std::string program_;
    std::vector<int> running_;
};

} // namespace mivora::platform::android
