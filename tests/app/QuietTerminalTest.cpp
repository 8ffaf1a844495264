/*
 * Checks what reaches the terminal and what stays in the log. The first test boots a headless
 * session on a data folder prepared for the case, captures stderr until that session has ended and
 * compares it with the exact expected text, while a copy of the session's log lines shows that the
 * quiet messages were still recorded. The second needs no session: it hangs a terminal sink over a
 * temporary file on the global log and reads the file back.
 */
#include "app/HeadlessSession.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TerminalLogSink.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace mivora::app {
namespace {

// What a run prints on the terminal, from boot to its end, for a data folder prepared first.
std::string TerminalOf(const std::function<void(const std::string&)>& prepare,
                       std::vector<engine::MemoryLogSink::Line>& lines) {
    mivora::testing::TempFolder folder;
    prepare(folder.path);
    Options options;
    options.dataDir = folder.path;
    ::testing::internal::CaptureStderr();
    {
        // The inner block ends the session before the capture is read, so whatever it prints while
        // shutting down counts too.
        HeadlessSession session(options);
        EXPECT_TRUE(session.Booted());
        // The outcome of this wait is not checked here: if the message never comes, the caller's
        // offlineError stays false and fails the test.
        session.RunUntil(
            [&] { return session.Log().Contains("Could not resolve all Firebase dependencies"); }, 5.0);
        // Keeps running after the awaited message, so that a late line would still land in the
        // capture.
        session.Wait(1.0);
        // Copied into the caller's vector because the session and its log end with this block.
        lines = session.Log().Lines();
    }
    return ::testing::internal::GetCapturedStderr();
}

// An offline start is the normal case: its cloud check is an error of the log file only, and
// nothing of the flow or the user record reaches the terminal. What the user must fix does,
// once, in plain words.
TEST(QuietTerminalTest, AnOfflineStartPrintsNothingAndARefusedSettingsFileOneLine) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> prepare;
        std::string terminal;
    };
    const Case cases[] = {
        {"offline", [](const std::string&) {}, ""},
        {"a settings file others can read",
         [](const std::string& folder) {
             // Mode 0644 lets the group and others read the file, which is what gets it ignored.
             std::string file = folder + "/settings.json";
             ASSERT_TRUE(engine::Files::WriteAllAtomic(file, "{\"adsFill\":\"none\"}"));
             ::chmod(file.c_str(), 0644);
         },
         "mivora: settings.json is ignored because other users can access it; make it private (chmod "
         "600).\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::MemoryLogSink::Line> lines;
        EXPECT_EQ(TerminalOf(c.prepare, lines), c.terminal);
        bool offlineError = false;
        bool userRecord = false;
        for (const auto& line : lines) {
            offlineError |= line.level == engine::LogLevel::Error &&
                            line.message == "Could not resolve all Firebase dependencies: UnavailableMissing";
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            userRecord |= line.message.rfind("Id: ", 0) == 0;
        }
        EXPECT_TRUE(offlineError) << "the log keeps the check at its level";
        EXPECT_TRUE(userRecord) << "the log keeps the user record";
    }
}

TEST(QuietTerminalTest, ATerminalTellsEachThingOnceAndNothingElse) {
    std::FILE* out = std::tmpfile();
    auto sink = std::make_shared<engine::TerminalLogSink>(out);
    engine::Log::AddSink(sink);
    engine::Log::Error("a failure that is not the user's to fix");
    // Told twice with the same text but printed once; the plain Error above it is not printed at
    // all.
    engine::Log::Tell(engine::LogLevel::Info, "sound is off (no device)");
    engine::Log::Tell(engine::LogLevel::Info, "sound is off (no device)");
    engine::Log::Tell(engine::LogLevel::Warning, "cannot create the data folder /x");
    // The sink writes to this file, so it leaves the log before the file is closed.
    engine::Log::RemoveSink(sink);
    std::rewind(out);
    // The two expected lines take 74 characters, well below the 255 that can be read here.
    char buffer[256] = {};
    std::string text(buffer, std::fread(buffer, 1, sizeof buffer - 1, out));
    std::fclose(out);
    EXPECT_EQ(text, "mivora: sound is off (no device)\nmivora: cannot create the data folder /x\n");
}

} // namespace
} // namespace mivora::app
