#include "app/Application.h"

#include "app/Autoplay.h"
#include "app/CloudClient.h"
#include "app/DataFolderLock.h"
#include "app/DesktopServices.h"
#include "app/KeyHabits.h"
#include "app/Notices.h"
#include "app/QuitSignals.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Stats.h"
#include "cloud/FirebaseConnerctor.h"

#include "engine/Clipboard.h"
#include "engine/Engine.h"
#include "engine/FileLogSink.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MemoryLogSink.h"
#include "engine/RealClock.h"
#include "engine/ScreenCapture.h"
#include "engine/StreamLogSink.h"
#include "engine/Terminal.h"
#include "engine/TerminalLogSink.h"
#include "engine/VirtualClock.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Host.h"
#include "framework/EntryProcess.h"
#include "masterdata/DataChecker.h"
#include "masterdata/ResourceLoader.h"
#include "masterdata/WebFontChecker.h"
#include "platform/storage/SqliteStore.h"
#include "result/CapturePaths.h"
#include "scenes/SceneRegistry.h"
#include "userdata/Database.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace mivora::app {

using engine::Files;
using engine::Log;

Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() {
    Close();
}

int Application::Close() {
    if (closed_) {
        return exitCode_;
    }
    closed_ = true;
    // Every way out (frames, quit, script, autoplay) ends here, so the report covers them all.
    if (stats_) {
        stats_->PrintReport();
    }
    // The engine's objects (sounds that stop, textures of sprites) go before the screen and
    // the sound device they use.
    keyHabits_.reset();
    desktop_.reset();
    if (host_) {
        host_->Detach();
    }
    engine_.reset();
    notices_.reset();
    // A later engine in this process that is not booted by an Application starts no client.
    framework::EntryProcess::CloudClient(nullptr);
    // What the cloud worker has not delivered stays in the outbox for the next run; the next
    // boot in this process (tests) gets a fresh client reading its own data folder.
    cloud::FirebaseConnerctor::Reset();
    // The user database is saved and closed with the run, so the next run reads it afresh.
    userdata::Database::CloseFiles();
    host_.reset();
    TellWhatWasNotSaved();
    folderLock_.reset();
    for (const auto& sink : {stderrSink_, fileSink_}) {
        if (sink) {
            Log::RemoveSink(sink);
        }
    }
    for (const auto& sink : extraSinks_) {
        Log::RemoveSink(sink);
    }
    return exitCode_;
}

void Application::TellWhatWasNotSaved() {
    // The stores are closed by now: each that ended with changes its file does not hold says
    // where they went. A headless run that could not store a result does not end with success.
    std::vector<std::string> reports = platform::storage::SqliteStore::TakeUnsavedAtEnd();
    for (const std::string& report : reports) {
        Log::Tell(engine::LogLevel::Error, report);
    }
    if (!reports.empty() && options_.headless && exitCode_ == 0) {
        exitCode_ = 1;
    }
}

void Application::AttachLogSink(std::shared_ptr<engine::LogSink> sink) {
    Log::AddSink(sink);
    extraSinks_.push_back(std::move(sink));
}

std::string Application::FindDefaultAssets() {
    // Beside the build tree first (build/../assets), then an installed tree (bin/../share/mivora),
    // then the sources the program was built from.
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (n > 0) {
        exe[n] = '\0';
        std::string dir = Files::DirectoryOf(exe);
        for (const std::string& candidate : {Files::Combine(dir, "assets"), Files::Combine(dir, "../assets"),
                                             Files::Combine(dir, "../share/mivora/assets")}) {
            if (Files::IsDirectory(Files::Combine(candidate, "MasterData"))) {
                std::error_code ec;
                auto canonical = std::filesystem::weakly_canonical(candidate, ec);
                return ec ? candidate : canonical.string();
            }
        }
    }
    return MIVORA_SOURCE_ASSETS;
}

bool Application::SetUpLog() {
#if defined(__EMSCRIPTEN__)
    // In a browser stderr is the developer console, which automation reads: every line goes there.
    stderrSink_ = std::make_shared<engine::StreamLogSink>(
        stderr, options_.headless && options_.autoplayRounds > 0 ? engine::LogLevel::Warning
                                                                 : engine::LogLevel::Info);
#else
    // The terminal gets only what the user must act on; the log file keeps every line.
    stderrSink_ = std::make_shared<engine::TerminalLogSink>(engine::Terminal::Stream());
#endif
    Log::AddSink(stderrSink_);
    if (!options_.logFile.empty()) {
        auto file = std::make_shared<engine::FileLogSink>(options_.logFile);
        if (!file->IsOpen()) {
            std::fprintf(engine::Terminal::Stream(), "mivora: cannot write the log file %s\n",
                         options_.logFile.c_str());
            exitCode_ = 1;
            return false;
        }
        fileSink_ = file;
        Log::AddSink(fileSink_);
    }
    return true;
}

// A window started from a menu has no --log: its lines go to the data folder, so a quiet
// terminal loses nothing a bug report needs. Without a writable folder there is no such file.
void Application::SetUpDefaultLogFile() {
    // In a browser the page's console has every line already; its storage is not for logs.
#if !defined(__EMSCRIPTEN__)
    if (fileSink_ || options_.headless) {
        return;
    }
    auto file =
        std::make_shared<engine::FileLogSink>(Files::Combine(Files::PersistentDataPath(), LogFileName));
    if (file->IsOpen()) {
        fileSink_ = file;
        Log::AddSink(fileSink_);
    }
#endif
}

bool Application::SetUpFolders() {
    if (!options_.dataDir.empty()) {
        Files::SetPersistentDataPath(options_.dataDir);
    }
    if (!UsableDataFolder()) {
        exitCode_ = 1;
        return false;
    }
    Files::PersistentDataUnread(options_.savedDataUnread);
    if (options_.savedDataUnread) {
        notices_->Add(Notices::CannotRead);
    }
#if !defined(__EMSCRIPTEN__)
    // The folder holds the user's gender, birth month and blood type: nothing the app makes is
    // for other local users to read.
    ::umask(077);
#endif
    std::string error;
    if (!Files::CreateDirectories(Files::PersistentDataPath(), &error)) {
        // The app still runs: the stores keep their data in memory and say so.
        Log::Tell(engine::LogLevel::Warning, "cannot create the data folder " + Files::PersistentDataPath() +
                                                 ": " + error + "; nothing is kept after this run");
    } else if (options_.dataDir.empty()) {
        // The app's own folder may have been made open by an earlier version.
        ::chmod(Files::PersistentDataPath().c_str(), 0700);
    }
    if (!LockDataFolder()) {
        return false;
    }
    SetUpDefaultLogFile();
    std::string assets = options_.assetsDir.empty() ? FindDefaultAssets() : options_.assetsDir;
    if (!Files::IsDirectory(assets)) {
        std::fprintf(engine::Terminal::Stream(), "mivora: assets folder not found: %s\n", assets.c_str());
        exitCode_ = 1;
        return false;
    }
    engine_->Assets().Root(assets);
    assetsDir_ = assets;
    engine::sdl::Fonts::SetAssetsDirectory(assets);
    return true;
}

bool Application::UsableDataFolder() const {
    std::string folder = Files::PersistentDataPath();
    if (folder.empty()) {
        std::fprintf(engine::Terminal::Stream(),
                     "mivora: there is no home folder to keep the data in (HOME is not set and the "
                     "system knows none for this user); give one with --data-dir.\n");
        return false;
    }
#if !defined(__EMSCRIPTEN__)
    // Nothing could be kept in a folder whose files' names the system cannot take at all: say so
    // before a diagnosis is played for nothing. The longest name made inside is well under this.
    constexpr std::size_t longestNameInside = 64;
    if (folder.size() + longestNameInside >= PATH_MAX) {
        std::fprintf(
            engine::Terminal::Stream(),
            "mivora: the data folder's path is too long for this system (%zu characters, at most %zu): "
            "%s; give a shorter one with --data-dir.\n",
            folder.size(), static_cast<std::size_t>(PATH_MAX) - longestNameInside - 1, folder.c_str());
        return false;
    }
#endif
    return true;
}

bool Application::LockDataFolder() {
    folderLock_ = std::make_unique<DataFolderLock>();
    std::string error;
    switch (folderLock_->Acquire(Files::PersistentDataPath(), &error)) {
    case DataFolderLock::Results::Held:
#if !defined(__EMSCRIPTEN__)
        // No other run writes here now: a temporary picture is one a killed run left. (The page
        // writes a picture and renames it within one task, so none outlives it there; and a scan
        // at its start would run code that the page fetches only once the title is up.)
        engine::ScreenCapture::RemoveLeftovers(result::CapturePaths::FolderPath());
#endif
        return true;
    case DataFolderLock::Results::InUse:
        std::fprintf(
            engine::Terminal::Stream(),
            "mivora: the data folder %s is in use by another Mivora that is running; close it first, "
            "or give this one a folder of its own with --data-dir.\n",
            Files::PersistentDataPath().c_str());
        exitCode_ = 1;
        return false;
    case DataFolderLock::Results::Unavailable:
        // A folder that takes no lock file takes no data either: the stores say so themselves.
        Log::Warning("The data folder cannot be locked (" + error + ").");
        return true;
    }
    return true;
}

bool Application::CheckMasterData() {
    std::string folder = Files::Combine(engine_->Assets().Root(), "MasterData");
    auto violations = masterdata::DataChecker::CheckFolder(folder);
    if (violations.empty()) {
        return true;
    }
    for (const auto& violation : violations) {
        Log::Error("The master data cannot be used: " + violation.ToString());
    }
    if (options_.headless) {
        std::fprintf(engine::Terminal::Stream(),
                     "mivora: %zu problem(s) in the master data in %s; the app cannot start.\n",
                     violations.size(), folder.c_str());
        exitCode_ = 1;
        return false;
    }
    // A diagnosis could not finish: the user is told why, and closing the message ends the app.
    notices_->Add(Notices::BrokenData + violations.front().ToString(), 1);
    return true;
}

bool Application::SetUpHost() {
    engine::sdl::Host::Settings settings;
    settings.headless = options_.headless;
    // Frame times mean update + draw in both modes, so headless figures compare with a window's.
    settings.drawEveryFrame = options_.stats;
    if (!options_.headless || options_.windowSizeGiven) {
        settings.width = options_.windowWidth;
        settings.height = options_.windowHeight;
    }
#if defined(__EMSCRIPTEN__)
    settings.soundAtFirstInput = true;
#else
    // A page has no title bar to show it in; its icons come with the site.
    settings.iconFile = Files::Combine(assetsDir_, IconFile);
#endif
    host_ = std::make_unique<engine::sdl::Host>(*engine_, settings);
    std::string error;
    if (!host_->Open(&error)) {
        std::fprintf(engine::Terminal::Stream(), "mivora: %s\n", error.c_str());
        exitCode_ = 1;
        return false;
    }
    keyHabits_ = std::make_unique<KeyHabits>(*engine_, host_->Events());
#if !defined(__EMSCRIPTEN__)
    // The browser build installs its own hosts over the page's share sheet and clipboard.
    if (!options_.headless) {
        desktop_ = std::make_unique<DesktopServices>(
            *engine_, [](const std::string& text) { return engine::Clipboard::SetText(text); });
    }
#endif
    // After the backend, whose own handlers would turn the signals into events only a window reads.
    QuitSignals::Install();
    platform::storage::SqliteStore::StopWaitingWhen(&QuitSignals::Requested);
    return true;
}

bool Application::Boot() {
    if (!SetUpLog()) {
        return false;
    }
    // Only this run's stores report at its end (a process may host several runs).
    platform::storage::SqliteStore::TakeUnsavedAtEnd();
    std::unique_ptr<engine::Clock> clock;
    if (options_.headless) {
        clock = std::make_unique<engine::VirtualClock>();
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    engine_ = std::make_unique<engine::Engine>(std::move(clock));
    // A scene unloaded: its pictures go unless the scenes still up show them.
    engine_->onReleaseUnusedAssets.Connect([] { masterdata::ResourceLoader::Instance().ReleaseUnused(); });
    engine_->ReducedMotion(options_.reducedMotion);
    notices_ = std::make_unique<Notices>(*engine_);
    if (!SetUpFolders() || !CheckMasterData() || !SetUpHost()) {
        return false;
    }
    scenes::SceneRegistry::RegisterAll(engine_->Scenes());
    // The start-up starts the cloud client once "Common" is in, whichever scene comes first.
    framework::EntryProcess::CloudClient(std::make_shared<CloudClient>());
    std::string first = options_.firstScene.empty() ? scenes::SceneRegistry::FirstScene : options_.firstScene;
    if (!engine_->Scenes().HasBuilder(first)) {
        std::fprintf(engine::Terminal::Stream(), "mivora: there is no scene named %s\n", first.c_str());
        exitCode_ = 2;
        return false;
    }
    engine_->Scenes().LoadFirstScene(first);
    if (options_.stats) {
        stats_ = std::make_unique<Stats>();
    }
    return true;
}

bool Application::StepFrame() {
    if (stats_) {
        long drawn = host_->FramesDrawn();
        stats_->FrameBegin();
        engine_->Step();
        stats_->FrameEnd(engine_->Scenes().GetActiveScene().Name(), host_->FramesDrawn() != drawn,
                         host_->LastPresentSeconds());
    } else {
        engine_->Step();
    }
    ++framesRun_;
    platform::storage::SqliteStore::RetryAll(engine_->Time());
    notices_->AfterFrame();
    if (QuitSignals::Requested()) {
        quitBySignal_ = true;
        exitCode_ = 0;
        return false;
    }
    if (!options_.headless) {
        host_->PaceFrame();
    }
    if (engine_->QuitRequested()) {
        exitCode_ = engine_->ExitCode();
        return false;
    }
    return !(options_.frames && framesRun_ >= *options_.frames);
}

int Application::CheckData() {
    std::string assets = options_.assetsDir.empty() ? FindDefaultAssets() : options_.assetsDir;
    std::string folder =
        options_.checkDataDir.empty() ? Files::Combine(assets, "MasterData") : options_.checkDataDir;
    if (!Files::IsDirectory(folder)) {
        std::fprintf(engine::Terminal::Stream(), "mivora: master-data folder not found: %s\n",
                     folder.c_str());
        return 1;
    }
    auto violations = masterdata::DataChecker::CheckFolder(folder);
    // The browser build's font is a subset: a new character in the texts must be in it too.
    std::string webFonts = Files::Combine(assets, "Fonts/Web");
    if (Files::IsDirectory(webFonts)) {
        auto font = masterdata::WebFontChecker::CheckFolder(folder, webFonts);
        violations.insert(violations.end(), font.begin(), font.end());
    } else {
        std::printf("web fonts not checked: %s does not exist\n", webFonts.c_str());
    }
    for (const auto& v : violations) {
        std::printf("%s\n", v.ToString().c_str());
    }
    if (violations.empty()) {
        std::printf("master data OK: %s\n", folder.c_str());
        return 0;
    }
    std::printf("%zu problem(s) in %s\n", violations.size(), folder.c_str());
    return 1;
}

int Application::RunScript() {
    std::string error;
    auto text = Files::ReadAll(options_.scriptFile, &error);
    if (!text) {
        std::fprintf(engine::Terminal::Stream(), "mivora: cannot read the script %s: %s\n",
                     options_.scriptFile.c_str(), error.c_str());
        return 2;
    }
    // Every line is checked before the app even starts, so a typo costs no run.
    Script::ParseResult script = Script::Parse(*text);
    if (!script.ok) {
        std::fprintf(engine::Terminal::Stream(), "%s:%d: %s\n", options_.scriptFile.c_str(), script.errorLine,
                     script.error.c_str());
        return 2;
    }
    auto log = std::make_shared<engine::MemoryLogSink>();
    AttachLogSink(log);
    if (!Boot()) {
        return exitCode_;
    }
    ScriptRunner runner(*this, *log, options_.scriptFile);
    return runner.Run(script.commands);
}

int Application::RunAutoplay() {
    Autoplay autoplay(*this, options_.autoplayRounds, options_.seed);
    if (!Boot()) {
        return exitCode_;
    }
    return autoplay.Run();
}

int Application::Run() {
    exitCode_ = RunMode();
    return Close();
}

int Application::RunMode() {
    if (options_.checkData) {
        return CheckData();
    }
    if (!options_.scriptFile.empty()) {
        return RunScript();
    }
    if (options_.autoplayRounds > 0) {
        return RunAutoplay();
    }
    if (!Boot()) {
        return exitCode_;
    }
    if (options_.frames && *options_.frames == 0) {
        return 0;
    }
    while (StepFrame()) {
    }
    return exitCode_;
}

} // namespace mivora::app
