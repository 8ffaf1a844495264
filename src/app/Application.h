#pragma once

#include "app/CommandLine.h"

#include <memory>
#include <string>

namespace mivora::engine {
class Engine;
class MemoryLogSink;
class LogSink;
namespace sdl {
class Host;
}
} // namespace mivora::engine

namespace mivora::app {

class DesktopServices;
class DataFolderLock;
class KeyHabits;
class Notices;
class Stats;

// Boots the app from its options: log sinks, data folder, assets, the engine with its clock,
// the scenes, the backend; then runs frames until asked to stop.
class Application {
public:
    explicit Application(Options options);
    ~Application();

    // Everything before the first frame. False when the app cannot start; ExitCode() says why.
    bool Boot();
    // One frame. False once the app wants to stop.
    bool StepFrame();
    // Runs the mode the options ask for, then Close.
    int Run();
    // Ends the run: the engine, the cloud client and the stores close, and what could not be
    // saved is told (headless: exit code 1). The exit code; later calls only return it.
    int Close();
    // --check-data: prints every problem of the master data; 0 when there is none.
    int CheckData();

    engine::Engine& Engine() { return *engine_; }
    // The window or offscreen screen, sound and input; present once Boot succeeded.
    engine::sdl::Host& GetHost() { return *host_; }
    const Options& GetOptions() const { return options_; }
    int ExitCode() const { return exitCode_; }
    // True when the run ended because the process was asked to quit (SIGINT, SIGTERM).
    bool QuitBySignal() const { return quitBySignal_; }
    // The app's own messages to the user; present once Boot has made the engine.
    Notices* UserNotices() { return notices_.get(); }
    // Present with --stats; its report is printed when the app ends.
    Stats* FrameStats() { return stats_.get(); }
    // Present in a window: the desktop's opener, clipboard and notices.
    DesktopServices* Desktop() { return desktop_.get(); }
    // Keeps every log line in memory too (tests, automation).
    void AttachLogSink(std::shared_ptr<engine::LogSink> sink);

    static std::string FindDefaultAssets();
    // The window's log in the data folder when no --log is given.
    static constexpr const char* LogFileName = "mivora.log";
    // The app's icon, in the packaged resources; the installed menu entry uses the same picture.
    static constexpr const char* IconFile = "Images/Common/app_icon.png";

private:
    bool SetUpLog();
    bool SetUpFolders();
    // A data folder to keep things in: one is known, and its files' paths fit the system.
    bool UsableDataFolder() const;
    void SetUpDefaultLogFile();
    bool LockDataFolder();
    // The master data a diagnosis needs, checked before the first frame: headless stops with
    // exit 1 naming each problem, the window tells the user and ends when they close it.
    bool CheckMasterData();
    bool SetUpHost();
    int RunMode();
    void TellWhatWasNotSaved();
    int RunScript();
    int RunAutoplay();

    Options options_;
    std::string assetsDir_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::sdl::Host> host_;
    std::unique_ptr<DataFolderLock> folderLock_;
    std::unique_ptr<KeyHabits> keyHabits_;
    std::unique_ptr<DesktopServices> desktop_;
    std::unique_ptr<Notices> notices_;
    std::unique_ptr<Stats> stats_;
    std::shared_ptr<engine::LogSink> stderrSink_;
    std::shared_ptr<engine::LogSink> fileSink_;
    std::vector<std::shared_ptr<engine::LogSink>> extraSinks_;
    long framesRun_ = 0;
    int exitCode_ = 0;
    bool quitBySignal_ = false;
    bool closed_ = false;
};

} // namespace mivora::app
