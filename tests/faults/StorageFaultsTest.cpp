#include "AppRun.h"
#include "app/Notices.h"
#include "engine/MemoryLogSink.h"
#include "platform/cloud/Outbox.h"
#include "scenes/ObjectNames.h"
#include "support/FaultyVfs.h"
#include "support/TempDataFolder.h"
#include "userdata/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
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

struct StoredState {
    std::vector<std::pair<std::string, int>> users; // id, ExeCount
    int queuedResults = 0;
    int signUps = 0;
};

StoredState Stored(const std::string& folder) {
    StoredState state;
    {
        SQLite::Database db(folder + "/" + userdata::Database::DatabaseName, SQLite::OPEN_READONLY);
        SQLite::Statement query(db, "SELECT Id, ExeCount FROM UUser");
        while (query.executeStep()) {
            state.users.emplace_back(query.getColumn(0).getString(), query.getColumn(1).getInt());
        }
    }
    SQLite::Database outbox(folder + "/" + platform::cloud::Outbox::FileName, SQLite::OPEN_READONLY);
    SQLite::Statement results(outbox, "SELECT count(*) FROM Items WHERE Type = 1");
    state.queuedResults = results.executeStep() ? results.getColumn(0).getInt() : -1;
    SQLite::Statement signUps(outbox, "SELECT count(*) FROM Items WHERE Key = 'sign_up'");
    state.signUps = signUps.executeStep() ? signUps.getColumn(0).getInt() : -1;
    return state;
}

// Another program holding a file under an exclusive lock until `Release`.
class ForeignLock {
public:
    explicit ForeignLock(const std::string& path) : db(path, SQLite::OPEN_READWRITE) {
        db.exec("BEGIN EXCLUSIVE");
    }
    void Release() { db.exec("COMMIT"); }

private:
    SQLite::Database db;
};

// Whatever the store meets during a run (offline, so every finished result waits in the
// outbox), nothing that was stored is lost and every finished result is stored or queued:
// after the fault ends the files hold the first run's user with every round counted.
TEST(StorageFaultsTest, NothingStoredIsLostAndEveryFinishedResultIsKept) {
    using Faults = testing::FaultyVfs::Faults;
    struct Case {
        const char* name;
        Faults fault;           // while the second run plays
        const char* lockedFile; // held by another program while it plays
        const char* damage;     // SQL run on default.db / outbox.db before the second run
        const char* damagedFile;
        bool userIsTold; // the notice window comes up
        bool sameUser;   // the first run's id survives
        int exeCount;    // stored after the second run
    };
    const Case cases[] = {
        {"outbox.db locked during the run", Faults::None, "outbox.db", nullptr, nullptr, false, true, 3},
        {"default.db locked during the run", Faults::None, "default.db", nullptr, nullptr, false, true, 3},
        {"disk full", Faults::Full, nullptr, nullptr, nullptr, true, true, 3},
        {"read-only folder", Faults::ReadOnly, nullptr, nullptr, nullptr, true, true, 3},
        {"ExeCount stored as text", Faults::None, nullptr, "UPDATE UUser SET ExeCount = 'many'", "default.db",
         false, true, 2},
        {"default.db of another kind", Faults::None, nullptr,
         "DROP TABLE UUser; CREATE TABLE UUser (Name TEXT); INSERT INTO UUser VALUES ('x')", "default.db",
         false, false, 2},
        {"outbox.db with text in a number column", Faults::None, nullptr,
         "UPDATE Items SET Attempts = 'lots'", "outbox.db", false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDataFolder folder;
        {
            AppRun first(folder.path);
            ASSERT_TRUE(first.Booted());
            ASSERT_EQ(first.Play(1), 1);
        }
        StoredState before = Stored(folder.path);
        ASSERT_EQ(before.users.size(), 1u);
        if (c.damage) {
            SQLite::Database db(folder.File(c.damagedFile), SQLite::OPEN_READWRITE);
            db.exec(c.damage);
        }
        int shown = 0; // times the notice window came up
        {
            testing::FaultyVfs vfs;
            vfs.Set(c.fault);
            AppRun run(folder.path);
            ASSERT_TRUE(run.Booted());
            bool up = false;
            auto look = [&] {
                bool now = !run.Session().Engine().FindAll(scenes::ObjectNames::NoticeWindow, false).empty();
                shown += now && !up;
                up = now;
            };
            for (int i = 0; i < 30; ++i) {
                ASSERT_TRUE(run.Session().Frames(1));
                look();
            }
            std::unique_ptr<ForeignLock> lock;
            if (c.lockedFile) {
                lock = std::make_unique<ForeignLock>(folder.File(c.lockedFile));
            }
            ASSERT_EQ(run.Play(2, look), 2) << "the notice never stands in the way of a round";
            vfs.Set(Faults::None);
            if (lock) {
                lock->Release();
            }
            ASSERT_TRUE(run.Session().Wait(2.5)) << "a retry saves what waited in memory";
        }
        EXPECT_EQ(shown, c.userIsTold ? 1 : 0) << "told once a run, though both files fail";
        StoredState after = Stored(folder.path);
        ASSERT_EQ(after.users.size(), 1u) << "never a second user";
        EXPECT_EQ(after.users[0].first == before.users[0].first, c.sameUser);
        EXPECT_EQ(after.users[0].second, c.exeCount);
        EXPECT_EQ(after.queuedResults, 3) << "every finished result is stored or still queued";
        EXPECT_EQ(after.signUps, c.sameUser ? 1 : 2);
    }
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

// Every file of the folder outside Capture/ with its bytes.
std::map<std::string, std::string> StoredFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

// The browser could not fill the data folder from its storage: what the folder holds then is no
// evidence of anything, so the run says so, plays on, and neither judges nor writes the stores.
// (Its screenshot goes where the page keeps files in memory only.)
TEST(StorageFaultsTest, AFolderTheHostCouldNotFillIsToldAndItsStoresLeftAsTheyWere) {
    testing::TempDataFolder folder;
    {
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        ASSERT_EQ(run.Play(1), 1);
    }
    // Garbage where the outbox was: an unread folder must not set it aside either.
    std::ofstream(folder.File(platform::cloud::Outbox::FileName), std::ios::binary) << std::string(4096, 'x');
    std::map<std::string, std::string> before = StoredFiles(folder.path);
    {
        app::Options options = AppRun::Options(folder.path);
        options.savedDataUnread = true;
        AppRun run(options);
        ASSERT_TRUE(run.Booted());
        bool told = false;
        ASSERT_EQ(run.Play(1, [&] { told = told || run.Session().App().UserNotices()->Showing(); }), 1);
        EXPECT_TRUE(told) << "the notice was shown";
        EXPECT_FALSE(run.Log().Contains("LogEvent: sign_up"));
        EXPECT_FALSE(run.Log().Contains("damaged"));
    }
    EXPECT_EQ(StoredFiles(folder.path), before) << "nothing set aside, nothing written over";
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
