#include "AppRun.h"
#include "engine/MemoryLogSink.h"
#include "support/TempDataFolder.h"
#include "userdata/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace mivora::faults {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

int StoredExeCount(const std::string& folder) {
    SQLite::Database db(folder + "/" + userdata::Database::DatabaseName, SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT ExeCount FROM UUser");
    return query.executeStep() ? query.getColumn(0).getInt() : -1;
}

bool Writable(const std::string& folder) {
    std::string probe = folder + "/probe";
    bool ok = static_cast<bool>(std::ofstream(probe));
    fs::remove(probe);
    return ok;
}

// The first error line containing `text`, or "" when there is none.
std::string ErrorWith(engine::MemoryLogSink& log, const std::string& text) {
    for (const auto& line : log.Lines()) {
        if (line.level == LogLevel::Error && line.message.find(text) != std::string::npos) {
            return line.message;
        }
    }
    return {};
}

// A folder this process cannot write into. Permissions do not stop root, so there the
// kernel's own folder stands in: a tree that takes no new files from anybody.
std::string ReadOnlyFolder(const std::string& candidate) {
    fs::create_directories(candidate);
    fs::permissions(candidate, fs::perms::owner_read | fs::perms::owner_exec);
    if (!Writable(candidate)) {
        return candidate;
    }
    fs::permissions(candidate, fs::perms::owner_all);
    return fs::is_directory("/sys") && !Writable("/sys") ? "/sys" : "";
}

TEST(StorageFaultsTest, AReadOnlyDataFolderCostsTheSavedStateButNotTheRounds) {
    testing::TempDataFolder folder;
    std::string readOnly = ReadOnlyFolder(folder.path);
    if (readOnly.empty()) {
        GTEST_SKIP() << "no folder here refuses this user's writes";
    }
    {
        AppRun run(readOnly);
        ASSERT_TRUE(run.Booted());
        ASSERT_EQ(run.Play(2), 2) << "the user plays on, from memory";
        // It says what happened, naming the file: the user record, the outbox, the screenshot.
        EXPECT_NE(ErrorWith(run.Log(), "default.db cannot be written ("), "");
        EXPECT_NE(ErrorWith(run.Log(), "outbox.db"), "");
        EXPECT_NE(ErrorWith(run.Log(), "Capture"), "");
        EXPECT_EQ(run.Log().Count("going on without it"), 2);
    }
    fs::permissions(folder.path, fs::perms::owner_all);
    EXPECT_TRUE(readOnly != folder.path || fs::is_empty(folder.path));
}

TEST(StorageFaultsTest, ADamagedUserDatabaseIsSetAsideAndTheNextRunsCountOnFromANewOne) {
    testing::TempDataFolder folder;
    fs::create_directories(folder.path);
    std::ofstream(folder.File(userdata::Database::DatabaseName), std::ios::binary)
        << std::string(8192, '\x5a');
    {
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        ASSERT_EQ(run.Play(1), 1);
        EXPECT_NE(ErrorWith(run.Log(), "default.db is damaged ("), "");
    }
    {
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        ASSERT_EQ(run.Play(1), 1);
        EXPECT_FALSE(run.Log().Contains("damaged"));
    }
    EXPECT_EQ(StoredExeCount(folder.path), 2);
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder.path)) {
        aside += entry.path().filename().string().rfind("default.db.corrupt-", 0) == 0;
    }
    EXPECT_EQ(aside, 1);
}

TEST(StorageFaultsTest, ScreenshotsThatCannotBeWrittenAreReportedAndTheResultsStillOpen) {
    testing::TempDataFolder folder;
    // Where the screenshots' folder belongs there is a file, so every picture fails to be
    // written, as on a full disk.
    fs::create_directories(folder.path);
    std::ofstream(folder.File("Capture")) << "in the way";
    AppRun run(folder.path);
    ASSERT_TRUE(run.Booted());
    ASSERT_EQ(run.Play(2), 2);
    std::string failed = ErrorWith(run.Log(), "Screen capture failed: ");
    EXPECT_NE(failed.find("Capture/tavelin_1.png"), std::string::npos) << failed;
    EXPECT_NE(ErrorWith(run.Log(), "Capture/tavelin_2.png"), "");
    EXPECT_EQ(run.Log().Count("going on without it"), 2);
    EXPECT_EQ(StoredExeCount(folder.path), 2);
}

} // namespace
} // namespace mivora::faults
