#pragma once

#include "app/Autoplay.h"
#include "app/HeadlessSession.h"
#include "engine/Engine.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace mivora::faults {

// One run of the whole app, headless and in this process, on a data folder the test owns, so a
// second AppRun on the same folder is the next start of the app. Rounds are played by the
// app's own autoplay: taps at the centres of the buttons a user would press.
class AppRun {
public:
    explicit AppRun(const std::string& dataDir, std::string assetsDir = {}, std::uint64_t seed = 7)
        : AppRun(Options(dataDir, std::move(assetsDir), seed)) {}
    // A run with options of the test's own, made from Options.
    explicit AppRun(const app::Options& options) : seed_(options.seed), session_(options) {}

    bool Booted() const { return session_.Booted(); }
    app::HeadlessSession& Session() { return session_; }
    engine::MemoryLogSink& Log() { return session_.Log(); }

    // Plays whole rounds, title to title; the number of results the rounds printed, or -1 when
    // the app got stuck or stopped on the way. `everyFrame` looks at each frame on the way.
    int Play(int rounds, const std::function<void()>& everyFrame = {}) {
        std::FILE* out = std::tmpfile();
        app::Autoplay autoplay(session_.App(), rounds, seed_, out, stderr);
        while (session_.Frames(1) && autoplay.AfterFrame()) {
            if (everyFrame) {
                everyFrame();
            }
        }
        std::fclose(out);
        return autoplay.ExitCode() == 0 ? autoplay.ResultsPrinted() : -1;
    }

    // Ends the run as the program does; its exit code.
    int End() { return session_.End(); }

    // Runs frames until `done` holds; the wall-clock limit only stops a run whose outside peer
    // never answers, it is not what the test checks (a quiet machine needs well under a second).
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(300)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until || !session_.Frames(1)) {
                return false;
            }
        }
        return true;
    }

    static app::Options Options(const std::string& dataDir, std::string assetsDir = {},
                                std::uint64_t seed = 7) {
        app::Options options;
        options.dataDir = dataDir;
        options.assetsDir = std::move(assetsDir);
        options.seed = seed;
        options.seedGiven = true;
        return options;
    }

private:
    std::uint64_t seed_;
    app::HeadlessSession session_;
};

} // namespace mivora::faults
