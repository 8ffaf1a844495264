/*
 * Boots an Application headless inside the current process and steps it frame by frame. The
 * constructor settles the data folder, resets the process-wide masterdata singletons, attaches the
 * memory log and boots. Frames, Wait and RunUntil share stopped_: once a step reports the end, no
 * further frame runs.
 */
#include "app/HeadlessSession.h"

#include "engine/Engine.h"
#include "masterdata/MasterDataManager.h"
#include "masterdata/ResourceLoader.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace mivora::app {

namespace {

std::string FreshTempDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("mivora-session-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can come round again, so a folder left by an earlier process may have this very
    // name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace

HeadlessSession::HeadlessSession(Options options) : log_(std::make_shared<engine::MemoryLogSink>()) {
    options.headless = true;
    if (options.dataDir.empty()) {
        options.dataDir = FreshTempDir();
        ownsDataDir_ = true;
    }
    dataDir_ = options.dataDir;
    // Run-long caches belong to one run; this process may host many.
    masterdata::MasterDataManager::Instance().ResetForTests();
    masterdata::ResourceLoader::Instance().ResetForTests();
    app_ = std::make_unique<Application>(std::move(options));
    // Attached before Boot, so the log also has the boot's own messages.
    app_->AttachLogSink(log_);
    booted_ = app_->Boot();
}

HeadlessSession::~HeadlessSession() {
    // The app goes first, so it is not using the folder when that is removed. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    app_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

bool HeadlessSession::Frames(long n) {
    for (long i = 0; i < n && !stopped_; ++i) {
        stopped_ = !app_->StepFrame();
    }
    return !stopped_;
}

bool HeadlessSession::Wait(double seconds) {
    // The small slack absorbs rounding in summed frame times: a clock at 0.9999999999 counts as 1
    // s and does not cost an extra frame.
    double until = Engine().Time() + seconds - 1e-9;
    while (!stopped_ && Engine().Time() < until) {
        stopped_ = !app_->StepFrame();
    }
    return !stopped_;
}

bool HeadlessSession::RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
    double until = Engine().Time() + limitSeconds;
    // The predicate is tested before the first frame and again after each one, so a condition met
    // by the very frame that stops the app or reaches the limit still returns true.
    while (!predicate()) {
        if (stopped_ || Engine().Time() >= until) {
            return false;
        }
        stopped_ = !app_->StepFrame();
    }
    return true;
}

} // namespace mivora::app
