/*
 * Drives SqliteStore::Run with callbacks that fail and checks where the data ends up. When a
 * callback throws an error that concerns the file, Run calls it again on another database: a fresh
 * file after damage, or one in memory when the file cannot be written. A callback may therefore
 * run twice, and whatever it captures has to allow for that. Names and Insert work on the table T
 * that the store's schema creates.
 */
#include "platform/storage/SqliteStore.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

namespace mivora::platform::storage {
namespace {

// Ordering by rowid gives the rows in the order they were inserted, so the result can be compared
// with a plain list.
std::vector<std::string> Names(SQLite::Database& db) {
    std::vector<std::string> names;
    SQLite::Statement query(db, "SELECT Name FROM T ORDER BY rowid");
    while (query.executeStep()) {
        names.push_back(query.getColumn(0).getString());
    }
    return names;
}

void Insert(SQLite::Database& db, const std::string& name) {
    SQLite::Statement insert(db, "INSERT INTO T (Name) VALUES (?)");
    insert.bind(1, name);
    insert.exec();
}

// A failure that shows up only when a statement runs (a full disk, a file damaged while in use)
// must neither lose what the file held nor stop the caller.
TEST(SqliteStoreTest, AStatementFailingOnTheFileIsRetriedFreshOrInMemory) {
    struct Case {
        const char* name;
        int code;
        bool inMemory;
        std::vector<std::string> expected; // what the store holds afterwards
        const char* logged;
    };
    const Case cases[] = {
        {"full disk",
         SQLITE_FULL,
         true,
         {"before", "after"},
         "t.db cannot be used (database or disk is full)"},
        {"read-only file", SQLITE_READONLY, true, {"before", "after"}, "t.db cannot be used (read-only)"},
        {"damaged file", SQLITE_CORRUPT, false, {"after"}, "t.db is damaged (malformed)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDataFolder folder;
        std::string path = folder.File("t.db");
        SqliteStore store(path, "CREATE TABLE IF NOT EXISTS T (Name TEXT)");
        ASSERT_TRUE(store.Run([](SQLite::Database& db) { Insert(db, "before"); }));

        int calls = 0;
        std::vector<std::string> names;
        bool ok = store.Run([&](SQLite::Database& db) {
            // Only the first call throws, so the second shows which database the retry receives.
            // After a full disk it already holds "before", and names becomes {"before", "after"};
            // after damage it starts empty.
            if (++calls == 1) {
                throw SQLite::Exception(c.code == SQLITE_FULL       ? "database or disk is full"
                                        : c.code == SQLITE_READONLY ? "read-only"
                                                                    : "malformed",
                                        c.code);
            }
            Insert(db, "after");
            names = Names(db);
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(store.InMemory(), c.inMemory);
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(folder.log->Count(c.logged), 1);
        // A separate connection reads what is really on disk. In the in-memory cases the file
        // keeps just "before", and "after" exists only in the store.
        SQLite::Database file(path, SQLite::OPEN_READONLY);
        EXPECT_EQ(Names(file),
                  c.inMemory ? std::vector<std::string>{"before"} : std::vector<std::string>{"after"});
    }
}

TEST(SqliteStoreTest, FailingEvenInMemoryReportsFalseAndLogs) {
    testing::TempDataFolder folder;
    // A directory in the file's place cannot be opened as a database, so the store is already in
    // memory when the callback fails.
    std::filesystem::create_directories(folder.File("t.db"));
    SqliteStore store(folder.File("t.db"), "CREATE TABLE IF NOT EXISTS T (Name TEXT)");
    EXPECT_FALSE(store.Run([](SQLite::Database& db) { db.exec("INSERT INTO Missing VALUES (1)"); }));
    EXPECT_TRUE(store.InMemory());
    EXPECT_EQ(folder.log->Count("t.db (in memory): no such table: Missing"), 1);
}

} // namespace
} // namespace mivora::platform::storage
