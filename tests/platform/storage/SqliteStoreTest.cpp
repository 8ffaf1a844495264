/*
 * Runs SqliteStore on real files in a temporary folder and compares three views of the result: the
 * rows the store shows through Run, the rows a separate connection finds in the file, and the
 * lines written to the log. Trouble comes from a faulty VFS, a second connection holding a lock,
 * overwritten bytes or a forked child process. Most tests close the first store by ending a block
 * before they reopen the file, so what is read afterwards is what was really stored. Rows are
 * compared as ordered lists, so a lost, doubled or reordered change shows up.
 */
#include "platform/storage/SqliteStore.h"
#include "support/FaultyVfs.h"
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mivora::platform::storage {
namespace {

namespace fs = std::filesystem;
using testing::FaultyVfs;

// IF NOT EXISTS lets the same text run on a file that already has T. N is nullable and has no
// DEFAULT clause, so its default is NULL, which the salvage test relies on.
constexpr const char* schema = "CREATE TABLE IF NOT EXISTS T (Name TEXT NOT NULL, N INTEGER)";

// Nothing here deletes rows, so rowid order is insertion order. A number stored in Name comes back
// as its text, 5 as "5".
std::vector<std::string> Names(SQLite::Database& db) {
    std::vector<std::string> names;
    SQLite::Statement query(db, "SELECT Name FROM T ORDER BY rowid");
    while (query.executeStep()) {
        names.push_back(query.getColumn(0).getString());
    }
    return names;
}

// Uses a connection of its own, so it sees only what is committed in the file and nothing the
// store holds just in memory. Without OPEN_CREATE a missing file throws instead of reading as an
// empty one.
std::vector<std::string> NamesInFile(const std::string& path) {
    SQLite::Database file(path, SQLite::OPEN_READONLY);
    return Names(file);
}

// N is left out and so stays NULL. Parameters are numbered from 1.
void Insert(SQLite::Database& db, const std::string& name) {
    SQLite::Statement insert(db, "INSERT INTO T (Name) VALUES (?)");
    insert.bind(1, name);
    insert.exec();
}

// The callback assigns the list instead of appending to it, so the result would be the same if it
// were called again.
std::vector<std::string> NamesIn(SqliteStore& store) {
    std::vector<std::string> names;
    store.Run([&](SQLite::Database& db) { names = Names(db); });
    return names;
}

// Directory order is unspecified, so a caller may index the result only after checking that it
// holds one file.
std::vector<std::string> AsideFiles(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// Whatever keeps the file from being written, nothing it held is lost, the run's changes are
// kept in order, and they all reach the file once it takes writes again.
TEST(SqliteStoreTest, AFileThatCannotBeWrittenLosesNothingAndIsSavedOnceItCanBe) {
    // The lock is a flag of its own because a real second connection makes it, not the VFS. The
    // logged text is matched as a part of the line, so the read-only case leaves SQLite's wording
    // open.
    struct Case {
        const char* name;
        FaultyVfs::Faults fault;
        bool lockedByAnother;
        const char* logged;
        bool userIsTold;
    };
    const Case cases[] = {
        {"full disk", FaultyVfs::Faults::Full, false, "t.db cannot be written (database or disk is full)",
         true},
        {"read-only folder", FaultyVfs::Faults::ReadOnly, false, "t.db cannot be written (", true},
        {"locked by another program", FaultyVfs::Faults::None, true, "t.db is locked by another program",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDataFolder folder;
        FaultyVfs vfs;
        std::string path = folder.File("t.db");
        // The notice is static and outlives a store. Taking it here drops one left by an earlier
        // case, so the check below sees only this case's.
        SqliteStore::TakeCannotSaveNotice();
        {
            SqliteStore store(path, schema);
            // Stored before any fault is set, which gives the later check of the untouched file a
            // row to find.
            ASSERT_TRUE(store.Run([](SQLite::Database& db) { Insert(db, "before"); }));
            std::unique_ptr<SQLite::Database> other;
            if (c.lockedByAnother) {
                other = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
                // EXCLUSIVE takes the lock at once; a plain BEGIN would take none until its first
                // statement.
                other->exec("BEGIN EXCLUSIVE");
            }
            vfs.Set(c.fault);

            // Run still answers true: its result tells whether the change was made, while Unsaved
            // tells whether the file lags behind.
            EXPECT_TRUE(store.Run([](SQLite::Database& db) { Insert(db, "during"); }));
            EXPECT_TRUE(store.Run([](SQLite::Database& db) { Insert(db, "later"); }));
            EXPECT_EQ(NamesIn(store), (std::vector<std::string>{"before", "during", "later"}));
            EXPECT_TRUE(store.Unsaved());
            EXPECT_FALSE(store.Retry()) << "still failing";
            EXPECT_EQ(folder.log->Count(c.logged), 1) << "said once, not at every write";
            // Only the bare file name is handed over. A lock is logged but raises no notice.
            EXPECT_EQ(SqliteStore::TakeCannotSaveNotice(), c.userIsTold ? "t.db" : "");

            vfs.Set(FaultyVfs::Faults::None);
            if (other) {
                // The lock has to go before the file is read below, or that read would find the
                // database busy.
                other->exec("COMMIT");
                other.reset();
            }
            // Read before Retry, so it shows that the failed attempts left nothing partial in the
            // file.
            EXPECT_EQ(NamesInFile(path), std::vector<std::string>{"before"}) << "what was stored is intact";
            EXPECT_TRUE(store.Retry());
            EXPECT_FALSE(store.Unsaved());
            EXPECT_EQ(folder.log->Count("t.db is saved again."), 1);
            EXPECT_TRUE(store.Run([](SQLite::Database& db) { Insert(db, "after"); }));
        }
        EXPECT_EQ(NamesInFile(path), (std::vector<std::string>{"before", "during", "later", "after"}));
    }
}

// A file that is damaged, or is a database of another kind, is set aside, and every row that
// can still be read goes into the fresh file, so a stored record survives.
TEST(SqliteStoreTest, ADamagedOrForeignFileIsSetAsideAndItsReadableRowsCarriedOver) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        std::vector<std::string> carried;
        const char* reason;
    };
    // The inner lambda keeps only the pointer, which stays valid because string literals live as
    // long as the program. Its connection closes on return, before the store opens the file.
    auto withSql = [](const char* sql) {
        return [sql](const std::string& path) {
            SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec(sql);
        };
    };
    // SQLite's column affinity decides what counts as damage. In an INTEGER column '3' is stored
    // as the integer 3, while 'seven' stays text, so only that row offends; its name is still
    // carried. The blob x'07' stays a blob in a TEXT column and its row is dropped, while 'one'
    // survives although its table lacks N. In the last case 5 becomes the text "5", and the row
    // with a NULL name cannot enter a NOT NULL column.
    const Case cases[] = {
        {"not a database",
         [](const std::string& path) { std::ofstream(path) << std::string(4096, 'x'); },
         {},
         "t.db is damaged (file is not a database)"},
        {"text in an integer column",
         withSql("CREATE TABLE T (Name TEXT NOT NULL, N INTEGER);"
                 "INSERT INTO T VALUES ('one', 1), ('two', 'seven'), ('three', '3');"),
         {"one", "two", "three"},
         "t.db is damaged (the column T.N holds values that are not integers)"},
        {"a table of another kind",
         withSql("CREATE TABLE T (Title TEXT); INSERT INTO T VALUES ('x');"),
         {},
         "t.db is damaged (the table T has no column Name)"},
        {"bytes where a name belongs, in a table short of a column",
         withSql("CREATE TABLE T (Name TEXT NOT NULL); INSERT INTO T VALUES ('one'), (x'07');"),
         {"one"},
         "t.db is damaged (the column T.Name holds values that are not texts)"},
        {"a number where a name belongs",
         withSql("CREATE TABLE T (Name INTEGER, N INTEGER); INSERT INTO T VALUES (5, 1), (NULL, 2);"),
         {"5"},
         "t.db is damaged (the column T.Name is INTEGER, not TEXT)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDataFolder folder;
        std::string path = folder.File("t.db");
        c.make(path);
        // Measured before the store opens the path, because afterwards a fresh file stands there.
        auto original = fs::file_size(path);
        {
            SqliteStore store(path, schema);
            EXPECT_EQ(NamesIn(store), c.carried);
            EXPECT_TRUE(store.Run([](SQLite::Database& db) { Insert(db, "new"); }));
            EXPECT_FALSE(store.Unsaved());
        }
        std::vector<std::string> expected = c.carried;
        expected.push_back("new");
        EXPECT_EQ(NamesInFile(path), expected) << "the next run stores";
        auto aside = AsideFiles(folder.path);
        // An ASSERT, since the next check indexes the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::file_size(aside[0]), original) << "kept as it was";
        EXPECT_EQ(folder.log->Count(c.reason), 1);
        SqliteStore again(path, schema);
        EXPECT_EQ(NamesIn(again), expected);
        EXPECT_EQ(AsideFiles(folder.path).size(), 1u) << "a sound file is not set aside again";
    }
}

// Damage that shows up while the file is in use costs nothing: the copy in memory holds all.
TEST(SqliteStoreTest, AFileDamagedWhileInUseIsReplacedByTheWholeCopy) {
    testing::TempDataFolder folder;
    std::string path = folder.File("t.db");
    {
        SqliteStore store(path, schema);
        store.Run([](SQLite::Database& db) { Insert(db, "before"); });
        {
            // Overwritten in place, as a failing disk or a stray program would.
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            // Opening for both reading and writing does not truncate. The 4096 characters cover
            // the start of the file, where SQLite keeps its header.
            file << std::string(4096, 'x');
        }
        // The same Run that meets the damage also repairs it: no Retry is needed before everything
        // is saved.
        EXPECT_TRUE(store.Run([](SQLite::Database& db) { Insert(db, "after"); }));
        EXPECT_FALSE(store.Unsaved());
    }
    EXPECT_EQ(NamesInFile(path), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(AsideFiles(folder.path).size(), 1u);
    EXPECT_EQ(folder.log->Count("t.db is damaged ("), 1);
}

// Carried-over values must fit: a text ExeCount read as 0 would silently reset a counter.
TEST(SqliteStoreTest, SalvagedValuesThatDoNotFitTakeTheColumnsDefault) {
    testing::TempDataFolder folder;
    std::string path = folder.File("t.db");
    {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE T (Name TEXT NOT NULL, N INTEGER);"
                "INSERT INTO T VALUES ('a', 'seven'), ('b', '12'), ('c', 4);");
    }
    SqliteStore store(path, schema);
    std::vector<std::pair<std::string, std::string>> rows;
    store.Run([&](SQLite::Database& db) {
        rows.clear();
        // quote() keeps the types apart: the integer 12 gives 12, a text would give '12' with its
        // quotes, and a missing value gives NULL.
        SQLite::Statement query(db, "SELECT Name, quote(N) FROM T ORDER BY rowid");
        while (query.executeStep()) {
            rows.emplace_back(query.getColumn(0).getString(), query.getColumn(1).getString());
        }
    });
    EXPECT_EQ(rows,
              (std::vector<std::pair<std::string, std::string>>{{"a", "NULL"}, {"b", "12"}, {"c", "4"}}));
}

// Tells another process, through a pipe, that the store has begun to wait for its lock.
class SaysWhenWaiting : public engine::LogSink {
public:
    // The descriptor is borrowed; the test that opened the pipe closes it.
    explicit SaysWhenWaiting(int fd) : fd(fd) {}
    void Write(engine::LogLevel, const std::string& message) override {
        if (message.find("waiting until it is free") != std::string::npos) {
            (void)!::write(fd, "x", 1);
        }
    }

private:
    int fd;
};

// Another program holding the file locked when it is first read is waited for, not taken for
// an empty store (which would start the user's data afresh).
TEST(SqliteStoreTest, AFileLockedWhenFirstReadIsWaitedFor) {
    testing::TempDataFolder folder;
    std::string path = folder.File("t.db");
    {
        SqliteStore store(path, schema);
        store.Run([](SQLite::Database& db) { Insert(db, "stored"); });
    }
    // The child writes to ready once it holds the lock; the sink writes to release once the store
    // waits.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    // Forked after the first store is closed, because an SQLite connection must not be carried
    // into a child. The child opens its own and leaves through _exit, so no test cleanup runs
    // twice.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The row is invisible to others until COMMIT, so finding "theirs" later proves that the
        // store waited and did not read early.
        sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO T (Name) VALUES ('theirs')", nullptr, nullptr,
                     nullptr);
        (void)!::write(ready[1], "x", 1);
        // Held until the store says it waits for it, however slow the machine; a broken store
        // that never waits leaves the lock at the guard's end.
        pollfd told{release[0], POLLIN, 0};
        ::poll(&told, 1, 600 * 1000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child has the lock; otherwise the store might read the file first.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    auto waiting = std::make_shared<SaysWhenWaiting>(release[1]);
    // Added before the store exists, so the message is caught even if it waits in its constructor.
    engine::Log::AddSink(waiting);
    SqliteStore store(path, schema);
    EXPECT_EQ(NamesIn(store), (std::vector<std::string>{"stored", "theirs"}));
    // Removed before the pipes are closed, so a later message cannot write to a closed or reused
    // descriptor.
    engine::Log::RemoveSink(waiting);
    EXPECT_EQ(folder.log->Count("t.db is locked by another program; waiting until it is free."), 1);
    EXPECT_TRUE(store.Loaded());
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) {
        ::close(fd);
    }
}

// A run killed in the middle of a write leaves a hot journal; the next run rolls it back and
// reads what was committed, instead of taking the file for unreadable.
TEST(SqliteStoreTest, AWriteCutOffByAKillIsRolledBackAndTheRestRead) {
    testing::TempDataFolder folder;
    std::string path = folder.File("t.db");
    {
        SqliteStore store(path, schema);
        store.Run([](SQLite::Database& db) { Insert(db, "committed"); });
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // A tiny cache spills the changed pages into the file before the commit that never comes.
        sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN", nullptr, nullptr, nullptr);
        // About 70,000 bytes of text in one transaction, far more than the cache holds. Leaving
        // without COMMIT or sqlite3_close matters: closing would roll back and remove the journal.
        for (int i = 0; i < 2000; ++i) {
            sqlite3_exec(db, "INSERT INTO T (Name) VALUES ('uncommitted uncommitted uncommitted')", nullptr,
                         nullptr, nullptr);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Without a journal there is nothing to roll back, and the checks below would pass without
    // testing it.
    ASSERT_TRUE(fs::exists(path + "-journal")) << "the child left no journal behind";
    SqliteStore store(path, schema);
    EXPECT_EQ(NamesIn(store), std::vector<std::string>{"committed"});
    EXPECT_TRUE(store.Loaded());
    EXPECT_TRUE(store.Run([](SQLite::Database& db) { Insert(db, "next"); }));
    EXPECT_FALSE(store.Unsaved());
}

// An error thrown inside the callback becomes a false result and a log line with the file's name.
// Nothing was changed, so nothing is left unsaved.
TEST(SqliteStoreTest, AFailingStatementReportsFalseAndLogs) {
    testing::TempDataFolder folder;
    SqliteStore store(folder.File("t.db"), schema);
    EXPECT_FALSE(store.Run([](SQLite::Database& db) { db.exec("INSERT INTO Missing VALUES (1)"); }));
    EXPECT_EQ(folder.log->Count("t.db: no such table: Missing"), 1);
    EXPECT_FALSE(store.Unsaved());
}

} // namespace
} // namespace mivora::platform::storage
