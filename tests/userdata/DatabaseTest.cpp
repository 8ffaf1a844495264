/*
 * Runs Database against real SQLite files in a private data folder and checks what is stored, what
 * stays in memory, and what is logged or announced. Most tests change the record through Database,
 * then read the file over a separate connection, so a cached value cannot pass for a stored one.
 * The later tests spoil, lock or withhold the file first and check that the run goes on with one
 * record. A restart is imitated by resetting the cloud client, closing the files or making new
 * Database objects, since the state shared between them outlives a single Database.
 */
#include "userdata/Database.h"
#include "platform/cloud/CloudService.h"
#include "support/TempDataFolder.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace mivora::userdata {
namespace {

using engine::LogLevel;
using platform::cloud::Outbox;

class DatabaseTest : public ::testing::Test {
protected:
    std::string DbPath() const { return folder.File(Database::DatabaseName); }

    // One row as it stands in the file, read without going through UUser.
    struct StoredRow {
        std::string id;
        std::string reviewTypeOf; // SQLite's typeof() of the column
        int reviewType = 0;
        int exeCount = 0;
    };

    // Opens read-only, so looking cannot create or change the file. Rowid order puts the record
    // made first at index 0 and rows inserted later by a test after it.
    std::vector<StoredRow> Rows() const {
        SQLite::Database db(DbPath(), SQLite::OPEN_READONLY);
        SQLite::Statement query(
            db, "SELECT Id, typeof(ReviewType), ReviewType, ExeCount FROM UUser ORDER BY rowid");
        std::vector<StoredRow> rows;
        while (query.executeStep()) {
            rows.push_back({query.getColumn(0).getString(), query.getColumn(1).getString(),
                            query.getColumn(2).getInt(), query.getColumn(3).getInt()});
        }
        return rows;
    }

    // Looks in the cloud client's outbox, where events wait because the fixture leaves no server
    // configured. Items are copied out, so the result stays valid after a client reset.
    std::vector<Outbox::Item> SignUpEvents() {
        std::vector<Outbox::Item> found;
        for (const Outbox::Item& item : cloud::FirebaseConnerctor::Instance().Service().Queue().Items()) {
            if (item.Key == "sign_up") {
                found.push_back(item);
            }
        }
        return found;
    }

    testing::TempDataFolder folder;
};

TEST_F(DatabaseTest, FirstStartCreatesOneRowAndSecondStartReadsItBack) {
    std::string id;
    {
        Database database;
        id = database.UUser().Id();
        EXPECT_EQ(database.UUser().ReviewType(), ReviewTypes::None);
        EXPECT_EQ(database.UUser().ExeCount(), 0);
    }
    // The shape of a random (version 4) UUID: the third group starts with 4 and the fourth with 8,
    // 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    // UUser() was called three times above, yet the record is logged once: it is read once per
    // Database and then kept.
    EXPECT_EQ(folder.log->Count("Id: " + id + "\nReviewType: None\nExeCount: 0\n"), 1);

    auto signUps = SignUpEvents();
    ASSERT_EQ(signUps.size(), 1u);
    // Parsed before comparing, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(signUps[0].Body),
              nlohmann::json::parse(R"({"name":"sign_up","params":{"method":")" + id + R"("}})"));

    // The next start: a new client and new Database objects on the same file.
    cloud::FirebaseConnerctor::Reset();
    Database second;
    Database third;
    EXPECT_EQ(second.UUser().Id(), id);
    EXPECT_EQ(third.UUser().Id(), id);
    ASSERT_EQ(Rows().size(), 1u);
    // The first start's event is still queued after the client reset, so a count of 1 means that
    // neither new Database added another.
    EXPECT_EQ(SignUpEvents().size(), 1u) << "sign_up is logged once per installation";
    EXPECT_EQ(folder.log->Count("LogEvent: sign_up"), 1);
    EXPECT_EQ(folder.log->CountAtLevel(LogLevel::Error), 0);
}

TEST_F(DatabaseTest, SettersWriteNumbersThroughForTheRecordsIdOnly) {
    Database database;
    UUser& user = database.UUser();
    {
        // Another row that an UPDATE must never touch.
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE);
        // Inserted after the record was made, so it comes back as rows[1].
        db.exec("INSERT INTO UUser (Id, ReviewType, ExeCount) VALUES ('other', 1, 100)");
    }
    user.ExeCount(7);
    user.ExeCount(8);
    user.ReviewType(ReviewTypes::Later);

    std::vector<StoredRow> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, user.Id());
    EXPECT_EQ(rows[0].exeCount, 8);
    EXPECT_EQ(rows[0].reviewType, 4);
    // Needed beside the check above: a text '4' would also read back as 4 through getInt().
    EXPECT_EQ(rows[0].reviewTypeOf, "integer") << "the state is stored as its number, not its name";
    EXPECT_EQ(rows[1].exeCount, 100);
    EXPECT_EQ(rows[1].reviewType, 1);

    // Empties the log so that the line found below can only come from the new Database reading the
    // file.
    folder.log->Clear();
    Database later;
    EXPECT_EQ(later.UUser().ExeCount(), 8);
    EXPECT_TRUE(folder.log->Contains("\nReviewType: Later\n"));
}

// Pasted into a statement as text, this id would turn the condition into Id = 'x' OR '1'='1',
// which is true for every row, and both rows would change.
TEST_F(DatabaseTest, AnIdThatLooksLikeSqlChangesNoOtherRow) {
    Database database;
    UUser& user = database.UUser();
    {
        SQLite::Database db(DbPath(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO UUser (Id, ReviewType, ExeCount) VALUES ('other', 0, 5)");
    }
    // Changes the id held in memory; the checks below expect no stored row to match it, so the two
    // setters after it must update nothing.
    user.Id("x' OR '1'='1");
    user.ExeCount(99);
    user.ReviewType(ReviewTypes::Block);
    for (const StoredRow& row : Rows()) {
        EXPECT_NE(row.exeCount, 99) << row.id;
        EXPECT_NE(row.reviewType, 3) << row.id;
    }
}

TEST_F(DatabaseTest, CachedRecordIsASnapshotAndTheDirectUpdatesLeaveItAlone) {
    Database first;
    Database second;
    first.UUser().ExeCount(3);
    // `second` was built before the write but is first asked for its record here, so it reads 3
    // and keeps it.
    EXPECT_EQ(second.UUser().ExeCount(), 3) << "read after the write";
    first.UUser().ExeCount(4);
    EXPECT_EQ(second.UUser().ExeCount(), 3) << "two live Databases do not see each other's changes";

    // These two change the file and not the cached record: the stored count goes from 4 to 5 and
    // the state from 0 to 2, while `first` still says 4 and None.
    first.AddExeCount();
    first.UpdateReviewType(ReviewTypes::Wrote);
    EXPECT_EQ(first.UUser().ExeCount(), 4);
    EXPECT_EQ(first.UUser().ReviewType(), ReviewTypes::None);
    EXPECT_EQ(Rows()[0].exeCount, 5);
    EXPECT_EQ(Rows()[0].reviewType, 2);
}

// A database that cannot be opened must never stop the title screen: the record lives in
// memory for the run, and every Database of the run sees the same one.
TEST_F(DatabaseTest, UnusableFileKeepsOneRecordInMemoryForTheRun) {
    // Each case gets a data path that does not exist yet and puts something there that SQLite
    // cannot open as a file.
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> breakIt;
    };
    const Case cases[] = {
        {"default.db is a folder",
         [](const std::string& dir) { std::filesystem::create_directories(dir + "/default.db"); }},
        {"the data folder is a file", [](const std::string& dir) { std::ofstream(dir) << "not a folder"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Its log starts empty, so the counts below belong to this case alone.
        testing::TempDataFolder inner;
        std::string dataPath = inner.path + "/data";
        engine::Files::SetPersistentDataPath(dataPath);
        c.breakIt(dataPath);

        std::string id;
        {
            Database database;
            id = database.UUser().Id();
            // The Database making this change is gone before `later` is created, so the count of 1
            // must come from a record that outlives both.
            database.UUser().ExeCount(database.UUser().ExeCount() + 1);
        }
        Database later;
        EXPECT_EQ(later.UUser().Id(), id);
        EXPECT_EQ(later.UUser().ExeCount(), 1);
        // One message for the run, although two Databases met the same unusable file.
        EXPECT_EQ(inner.log->Count("default.db cannot be written ("), 1);
        EXPECT_EQ(inner.log->Count("LogEvent: sign_up"), 1);
        // The store's last write-back goes to this case's folder while it still exists.
        Database::CloseFiles();
    }
}

// A file that is there but cannot be read may hold the user: nobody new is announced and the
// file is not written over, however the run ends.
TEST_F(DatabaseTest, AnUnreadableFileIsNeverWrittenOverWithANewUser) {
    std::string id;
    {
        Database first;
        id = first.UUser().Id();
    }
    // Lets go of the file before the lock below is taken; otherwise the next Database could go on
    // with what the first one had open.
    Database::CloseFiles();
    cloud::FirebaseConnerctor::Reset();
    SQLite::Database other(DbPath(), SQLite::OPEN_READWRITE);
    // Held until the COMMIT, this lock makes the file unreadable without damaging it.
    other.exec("BEGIN EXCLUSIVE");
    // The app is quitting while it waits for the lock.
    platform::storage::SqliteStore::StopWaitingWhen([] { return true; });
    {
        Database database;
        EXPECT_NE(database.UUser().Id(), id);
        database.UUser().AddExeCount();
        EXPECT_EQ(database.UUser().ExeCount(), 1);
        Database later;
        EXPECT_EQ(later.UUser().Id(), database.UUser().Id()) << "one record for the run";
    }
    // Closing comes before the COMMIT, so the end of the run also meets the locked file.
    Database::CloseFiles();
    // The condition is shared by the whole process; left in place it would cut short the waits of
    // later tests.
    platform::storage::SqliteStore::StopWaitingWhen({});
    other.exec("COMMIT");
    EXPECT_EQ(SignUpEvents().size(), 1u) << "the first run's only";
    std::vector<StoredRow> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, id);
    // The count of 1 stayed with the temporary record; the stored user still has 0.
    EXPECT_EQ(rows[0].exeCount, 0);
}

// A browser whose storage could not be read leaves the folder empty or, before the read was
// mended, half filled: what is in it is no evidence, neither of a new user nor of damage.
TEST_F(DatabaseTest, AFolderTheHostCouldNotFillIsNeitherJudgedNorWritten) {
    std::filesystem::create_directories(folder.path);
    // The same content that DamagedFileIsMovedAsideAndAFreshOneIsUsed expects to be moved aside;
    // here the unread flag must prevent that.
    const std::string garbage(4096, 'x');
    std::ofstream(DbPath(), std::ios::binary) << garbage;
    engine::Files::PersistentDataUnread(true);
    {
        Database database;
        database.UUser().ExeCount(database.UUser().ExeCount() + 1);
        Database later;
        EXPECT_EQ(later.UUser().Id(), database.UUser().Id()) << "one record for the run";
    }
    Database::CloseFiles();
    EXPECT_EQ(SignUpEvents().size(), 0u) << "nobody new is announced";
    cloud::FirebaseConnerctor::Reset();
    // The flag is process-wide, so it has to be cleared for the tests that follow.
    engine::Files::PersistentDataUnread(false);
    EXPECT_EQ(folder.log->Count("default.db was not read"), 1);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        names.push_back(entry.path().filename().string());
    }
    // Comparing the whole listing also catches stray files such as a journal or an outbox.
    EXPECT_EQ(names, std::vector<std::string>{Database::DatabaseName}) << "nothing set aside, nothing new";
    std::ifstream in(DbPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage) << "the file as it was";
}

TEST_F(DatabaseTest, DamagedFileIsMovedAsideAndAFreshOneIsUsed) {
    std::filesystem::create_directories(folder.path);
    // An SQLite file starts with a fixed header, so 4096 bytes of 'x' are rejected as not being a
    // database.
    std::ofstream(DbPath(), std::ios::binary) << std::string(4096, 'x');

    Database database;
    std::string id = database.UUser().Id();
    database.UUser().ExeCount(2);

    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        std::string name = entry.path().filename().string();
        // rfind from position 0 matches only at the start, which makes this a prefix test.
        if (name.rfind("default.db.corrupt-", 0) == 0) {
            aside.push_back(name);
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(default\.db\.corrupt-\d{8}T\d{6}Z)")));
    EXPECT_EQ(std::filesystem::file_size(folder.File(aside[0])), 4096u) << "kept as it was";

    std::vector<StoredRow> rows = Rows();
    ASSERT_EQ(rows.size(), 1u) << "the fresh file holds the new record, so the next run works";
    EXPECT_EQ(rows[0].id, id);
    EXPECT_EQ(rows[0].exeCount, 2);
    EXPECT_EQ(folder.log->Count("default.db is damaged ("), 1);
    // The damage report is the only error: moving the file and starting a fresh one must not log
    // another.
    EXPECT_EQ(folder.log->CountAtLevel(LogLevel::Error), 1);
}

// A value outside the enum falls back to its number, so 7 gives "7" and a log line still shows
// what was stored.
TEST(ReviewTypesTest, NamesForLogs) {
    const std::pair<ReviewTypes, const char*> cases[] = {
        {ReviewTypes::None, "None"},   {ReviewTypes::Show, "Show"},   {ReviewTypes::Wrote, "Wrote"},
        {ReviewTypes::Block, "Block"}, {ReviewTypes::Later, "Later"}, {static_cast<ReviewTypes>(7), "7"},
    };
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(ReviewTypesName(value), name);
    }
}

} // namespace
} // namespace mivora::userdata
