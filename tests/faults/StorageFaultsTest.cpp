#include "AppRun.h"
#include "app/Notices.h"
#include "engine/MemoryLogSink.h"
#include "engine/TerminalLogSink.h"
#include "platform/cloud/Outbox.h"
#include "platform/storage/SqlitePath.h"
#include "platform/storage/SqliteStore.h"
#include "scenes/ObjectNames.h"
#include "support/FaultyVfs.h"
#include "support/TempDataFolder.h"
#include "userdata/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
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

// Opened the way the app opens them, so a folder of any depth can be read.
SQLite::Database OpenStored(const platform::storage::SqlitePath& name) {
    return SQLite::Database(name.Name(), SQLite::OPEN_READONLY, 0, name.Vfs());
}

StoredState Stored(const std::string& folder) {
    StoredState state;
    {
        platform::storage::SqlitePath name(folder + "/" + userdata::Database::DatabaseName);
        SQLite::Database db = OpenStored(name);
        SQLite::Statement query(db, "SELECT Id, ExeCount FROM UUser");
        while (query.executeStep()) {
            state.users.emplace_back(query.getColumn(0).getString(), query.getColumn(1).getInt());
        }
    }
    platform::storage::SqlitePath name(folder + "/" + platform::cloud::Outbox::FileName);
    SQLite::Database outbox = OpenStored(name);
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

// Whatever a run could not store when it ended is kept in the user's state folder, said on the
// terminal and in the exit code, and taken in by the next start: no count and no result lost.
TEST(StorageFaultsTest, WhatADiskStillFullAtTheEndCannotTakeIsKeptAndTakenInAtTheNextStart) {
    testing::TempDataFolder folder;
    {
        AppRun first(folder.path);
        ASSERT_TRUE(first.Booted());
        ASSERT_EQ(first.Play(1), 1);
    }
    StoredState before = Stored(folder.path);
    std::string terminal;
    {
        testing::FaultyVfs vfs;
        vfs.Set(testing::FaultyVfs::Faults::Full, folder.path);
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        std::FILE* shown = std::tmpfile();
        auto sink = std::make_shared<engine::TerminalLogSink>(shown);
        engine::Log::AddSink(sink);
        ASSERT_EQ(run.Play(2), 2);
        EXPECT_EQ(run.End(), 1) << "a headless run that could not store its results does not succeed";
        engine::Log::RemoveSink(sink);
        std::rewind(shown);
        for (int c = std::fgetc(shown); c != EOF; c = std::fgetc(shown)) {
            terminal += static_cast<char>(c);
        }
        std::fclose(shown);
    }
    for (const char* file : {"default.db", "outbox.db"}) {
        std::string kept = platform::storage::SqliteStore::FallbackPath(folder.File(file));
        EXPECT_EQ(kept.rfind(folder.statePath + "/mivora/unsaved/", 0), 0u) << kept;
        EXPECT_TRUE(fs::exists(kept)) << kept;
        EXPECT_NE(terminal.find(std::string("mivora: ") + file + " could not be saved in " + folder.path +
                                " (database or disk is full); what this run stored in it is kept in " + kept +
                                " and taken in at the next start."),
                  std::string::npos)
            << terminal;
    }
    StoredState during = Stored(folder.path);
    EXPECT_EQ(during.users[0].second, 1) << "the full disk took nothing";

    {
        AppRun next(folder.path);
        ASSERT_TRUE(next.Booted());
        ASSERT_TRUE(next.Session().Frames(30));
        EXPECT_EQ(next.End(), 0);
    }
    StoredState after = Stored(folder.path);
    ASSERT_EQ(after.users.size(), 1u);
    EXPECT_EQ(after.users[0].first, before.users[0].first);
    EXPECT_EQ(after.users[0].second, 3) << "both rounds of the full disk count";
    EXPECT_EQ(after.queuedResults, 3) << "and both their results wait to be sent";
    EXPECT_EQ(after.signUps, 1);
    for (const char* file : {"default.db", "outbox.db"}) {
        EXPECT_FALSE(fs::exists(platform::storage::SqliteStore::FallbackPath(folder.File(file))))
            << "taken in, so no longer kept aside";
    }
}

// A folder `length` characters long under `base`, in parts a file system takes.
std::string DeepFolder(const std::string& base, std::size_t length) {
    std::string path = base;
    while (path.size() < length) {
        path +=
            "/" +
            std::string(std::min<std::size_t>(200, std::max<std::size_t>(length - path.size(), 2) - 1), 'd');
    }
    return path;
}

// However deep the data folder, the user and every result are kept: the second run finds the
// first run's user and counts on. A folder whose files' paths the system itself cannot take is
// refused before a diagnosis starts, naming it.
TEST(StorageFaultsTest, ADeepDataFolderKeepsEverythingOrIsRefusedAtTheStart) {
    testing::TempDataFolder folder;
    for (std::size_t length : {495u, 3900u}) {
        SCOPED_TRACE(length);
        std::string dataDir = DeepFolder(folder.path, length);
        ASSERT_EQ(dataDir.size(), length);
        for (int run = 1; run <= 2; ++run) {
            AppRun app(dataDir);
            ASSERT_TRUE(app.Booted());
            ASSERT_EQ(app.Play(1), 1);
            EXPECT_FALSE(app.Log().Contains("default.db")) << "nothing wrong with the user database";
            EXPECT_FALSE(app.Log().Contains("outbox.db"));
        }
        StoredState stored = Stored(dataDir);
        ASSERT_EQ(stored.users.size(), 1u);
        EXPECT_EQ(stored.users[0].second, 2);
        EXPECT_EQ(stored.queuedResults, 2);
        EXPECT_EQ(stored.signUps, 1);
        for (const char* journal : {"/default.db-journal", "/outbox.db-journal"}) {
            EXPECT_FALSE(fs::exists(dataDir + journal));
        }
    }
    std::string tooDeep = DeepFolder(folder.path, PATH_MAX - 10);
    AppRun refused(tooDeep);
    EXPECT_FALSE(refused.Booted());
    EXPECT_EQ(refused.Session().App().ExitCode(), 1);
    EXPECT_FALSE(fs::exists(tooDeep));
}

// A run killed while its screenshot was being written leaves the temporary file behind; the next
// start removes it, and keeps every finished picture.
TEST(StorageFaultsTest, TemporaryScreenshotsOfAKilledRunAreRemovedAtTheNextStart) {
    testing::TempDataFolder folder;
    fs::create_directories(folder.File("Capture"));
    const std::vector<std::string> leftovers = {".tavelin_1.png.21688.tmp", ".tavelin_2.png.part"};
    for (const std::string& name : leftovers) {
        std::ofstream(folder.File("Capture/" + name)) << std::string(4096, 'x');
    }
    std::ofstream(folder.File("Capture/tavelin_7.png")) << "a picture of a round that was never closed";
    {
        AppRun run(folder.path);
        ASSERT_TRUE(run.Booted());
        for (const std::string& name : leftovers) {
            EXPECT_FALSE(fs::exists(folder.File("Capture/" + name))) << name;
        }
        EXPECT_TRUE(fs::exists(folder.File("Capture/tavelin_7.png")))
            << "only the home button removes a picture";
        ASSERT_EQ(run.Play(1), 1);
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.File("Capture"))) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"tavelin_7.png"});
}

} // namespace
} // namespace mivora::faults
