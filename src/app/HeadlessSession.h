#pragma once

#include "app/Application.h"
#include "engine/MemoryLogSink.h"

#include <functional>
#include <memory>
#include <string>

namespace mivora::app {

// The whole app booted headless in-process, on the virtual clock, with its log kept in memory:
// what scenario tests, the automation script and autoplay drive.
class HeadlessSession {
public:
    // Options are forced headless; an empty data folder gets a fresh temporary one, removed
    // again when the session ends.
    explicit HeadlessSession(Options options = {});
    ~HeadlessSession();

    bool Booted() const { return booted_; }
    Application& App() { return *app_; }
    engine::Engine& Engine() { return app_->Engine(); }
    engine::MemoryLogSink& Log() { return *log_; }
    const std::string& DataDir() const { return dataDir_; }

    // Ends the run as the program does (Application::Close); its exit code.
    int End() { return app_->Close(); }

    // Runs n frames; false when the app asked to stop on the way.
    bool Frames(long n);
    // Runs frames until at least `seconds` of engine time have passed.
    bool Wait(double seconds);
    // Runs frames until the predicate holds or `limitSeconds` of engine time pass.
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds);

private:
    std::shared_ptr<engine::MemoryLogSink> log_;
    std::unique_ptr<Application> app_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool booted_ = false;
    bool stopped_ = false;
};

} // namespace mivora::app
