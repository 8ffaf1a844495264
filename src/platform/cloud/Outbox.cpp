/*
 * Keeps unsent items, refused items and a few named values in three SQLite tables, with every
 * access passing as a function through the store's Run. An item enters through Add, is read by
 * Oldest, and leaves by Remove or by MoveToDeadLetters, from which Revive can bring it back. Seq
 * identifies a row throughout: the methods that change items use only the Seq of the copies they
 * are given. Changes to several rows share one transaction, so an item is not lost or doubled
 * between tables.
 */
#include "platform/cloud/Outbox.h"

#include "platform/cloud/WallClock.h"

#include <random>

namespace mivora::platform::cloud {

namespace {

// AUTOINCREMENT keeps a database from giving the Seq of a deleted row to a new one, so a dead
// letter's old place is not handed out again there. DeadLetters has no such counter because its
// Seq is copied from Items.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS Items ("
    "Seq INTEGER PRIMARY KEY AUTOINCREMENT, Type INTEGER NOT NULL, "
    "Key TEXT NOT NULL, Body TEXT NOT NULL, Attempts INTEGER NOT NULL DEFAULT 0, "
    "CreatedMs INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS DeadLetters ("
    "Seq INTEGER PRIMARY KEY, Type INTEGER NOT NULL, Key TEXT NOT NULL, "
    "Body TEXT NOT NULL, Attempts INTEGER NOT NULL, Status INTEGER NOT NULL, "
    "Answer TEXT NOT NULL, FailedMs INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS Meta (Name TEXT PRIMARY KEY, Value TEXT NOT NULL);";

// Reads columns by name, so it serves both Items and DeadLetters, whose column orders differ
// further on. The query must stand on a row.
Outbox::Item ReadItem(SQLite::Statement& query) {
    return Outbox::Item{query.getColumn("Seq").getInt64(),
                        static_cast<Outbox::ItemTypes>(query.getColumn("Type").getInt()),
                        query.getColumn("Key").getString(), query.getColumn("Body").getString(),
                        query.getColumn("Attempts").getInt()};
}

std::string NewInstanceId() {
    std::random_device source;
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    while (id.size() < 32) {
        std::uint32_t word = source();
        // Takes eight hex digits from each 32-bit word, lowest four bits first: 0x1234abcd gives
        // "dcba4321". Four words make the 32 digits.
        for (int i = 0; i < 8; ++i, word >>= 4) {
            id += digits[word & 0x0f];
        }
    }
    return id;
}

} // namespace

Outbox::Outbox(const std::string& path) : store(path, schema) {}

void Outbox::Open() {
    store.Open();
}

bool Outbox::Add(ItemTypes type, const std::string& key, const std::string& body) {
    // Read once, so the copy in memory and the file get the same row.
    std::int64_t created = WallClock::NowMs();
    return store.Run([&](SQLite::Database& db) {
        SQLite::Statement insert(db, "INSERT INTO Items (Type, Key, Body, CreatedMs) VALUES (?, ?, ?, ?)");
        insert.bind(1, static_cast<int>(type));
        insert.bind(2, key);
        insert.bind(3, body);
        insert.bind(4, created);
        insert.exec();
    });
}

std::vector<Outbox::Item> Outbox::Oldest(ItemTypes type, std::size_t limit) {
    std::vector<Item> items;
    store.Run([&](SQLite::Database& db) {
        // Starts from an empty list, so running the function again does not return rows twice.
        items.clear();
        SQLite::Statement query(db, "SELECT * FROM Items WHERE Type = ? ORDER BY Seq LIMIT ?");
        query.bind(1, static_cast<int>(type));
        query.bind(2, static_cast<std::int64_t>(limit));
        while (query.executeStep()) {
            items.push_back(ReadItem(query));
        }
    });
    return items;
}

// `sql` must have exactly one parameter, the Seq. If a statement throws, the transaction is
// destroyed without a commit and rolls back, so either all items change or none do. A Seq that is
// no longer in the table simply matches nothing.
void Outbox::ForEach(const std::vector<Item>& items, const char* sql) {
    store.Run([&](SQLite::Database& db) {
        SQLite::Transaction transaction(db);
        SQLite::Statement statement(db, sql);
        for (const Item& item : items) {
            statement.bind(1, static_cast<std::int64_t>(item.Seq));
            statement.exec();
            // A statement that has run must be reset before new values can be bound to it.
            statement.reset();
        }
        transaction.commit();
    });
}

void Outbox::Remove(const std::vector<Item>& items) {
    ForEach(items, "DELETE FROM Items WHERE Seq = ?");
}

void Outbox::CountAttempt(const std::vector<Item>& items) {
    ForEach(items, "UPDATE Items SET Attempts = Attempts + 1 WHERE Seq = ?");
}

// Each row is copied from the table, not from the passed Item, so the stored Attempts count. The
// refused send is added on the way: an item with 2 attempts becomes a letter with 3, and a
// separate CountAttempt for that send would count it twice. An item already gone from Items copies
// nothing.
void Outbox::MoveToDeadLetters(const std::vector<Item>& items, int status, const std::string& answer) {
    std::int64_t failed = WallClock::NowMs();
    store.Run([&](SQLite::Database& db) {
        SQLite::Transaction transaction(db);
        SQLite::Statement copy(db,
                               "INSERT OR REPLACE INTO DeadLetters "
                               "(Seq, Type, Key, Body, Attempts, Status, Answer, FailedMs) "
                               "SELECT Seq, Type, Key, Body, Attempts + 1, ?, ?, ? FROM Items WHERE Seq = ?");
        SQLite::Statement remove(db, "DELETE FROM Items WHERE Seq = ?");
        // The copy must come before the delete, because it reads the row that the delete removes.
        for (const Item& item : items) {
            copy.bind(1, status);
            copy.bind(2, answer);
            copy.bind(3, failed);
            copy.bind(4, static_cast<std::int64_t>(item.Seq));
            copy.exec();
            copy.reset();
            remove.bind(1, static_cast<std::int64_t>(item.Seq));
            remove.exec();
            remove.reset();
        }
        transaction.commit();
    });
}

// Each type remembers its own context in Meta, under a name ending in the type's number, such as
// "DeadLettersContext1" for database updates. When no context is stored yet, the letters are
// revived as if it had changed.
int Outbox::Revive(ItemTypes type, const std::string& context) {
    const std::string name = "DeadLettersContext" + std::to_string(static_cast<int>(type));
    int revived = 0;
    store.Run([&](SQLite::Database& db) {
        revived = 0;
        SQLite::Statement current(db, "SELECT Value FROM Meta WHERE Name = ?");
        current.bind(1, name);
        if (current.executeStep() && current.getColumn(0).getString() == context) {
            return;
        }
        SQLite::Transaction transaction(db);
        // OR IGNORE skips a letter whose Seq is already in Items instead of failing the whole
        // transaction. Attempts carries over, and the time of failure becomes CreatedMs because
        // letters keep no creation time.
        SQLite::Statement back(
            db, "INSERT OR IGNORE INTO Items (Seq, Type, Key, Body, Attempts, CreatedMs) "
                "SELECT Seq, Type, Key, Body, Attempts, FailedMs FROM DeadLetters WHERE Type = ?");
        back.bind(1, static_cast<int>(type));
        // Counts the rows really inserted, so skipped letters are not included.
        revived = back.exec();
        // Only what is in the queue now leaves the letters: a place already taken keeps its letter.
        SQLite::Statement remove(db, "DELETE FROM DeadLetters WHERE Type = ? AND EXISTS (SELECT 1 FROM Items "
                                     "WHERE Items.Seq = DeadLetters.Seq AND Items.Key = DeadLetters.Key)");
        remove.bind(1, static_cast<int>(type));
        remove.exec();
        // Written in the same transaction as the move: if that rolls back, the old context stays
        // and the next call tries again.
        SQLite::Statement mark(db, "INSERT OR REPLACE INTO Meta (Name, Value) VALUES (?, ?)");
        mark.bind(1, name);
        mark.bind(2, context);
        mark.exec();
        transaction.commit();
    });
    return revived;
}

std::vector<Outbox::Item> Outbox::Items() {
    std::vector<Item> items;
    store.Run([&](SQLite::Database& db) {
        items.clear();
        SQLite::Statement query(db, "SELECT * FROM Items ORDER BY Seq");
        while (query.executeStep()) {
            items.push_back(ReadItem(query));
        }
    });
    return items;
}

std::vector<Outbox::DeadLetter> Outbox::DeadLetters() {
    std::vector<DeadLetter> letters;
    store.Run([&](SQLite::Database& db) {
        letters.clear();
        SQLite::Statement query(db, "SELECT * FROM DeadLetters ORDER BY Seq");
        while (query.executeStep()) {
            letters.push_back(DeadLetter{ReadItem(query), query.getColumn("Status").getInt(),
                                         query.getColumn("Answer").getString()});
        }
    });
    return letters;
}

// The candidate is made before Run, so repeated runs of the function offer the same id. OR IGNORE
// leaves an id stored earlier untouched, and the query then reads whichever one is in the table.
// The candidate is also the answer if the function does not run.
std::string Outbox::AppInstanceId() {
    std::string candidate = NewInstanceId();
    std::string id = candidate;
    store.Run([&](SQLite::Database& db) {
        SQLite::Statement insert(db, "INSERT OR IGNORE INTO Meta (Name, Value) VALUES ('AppInstanceId', ?)");
        insert.bind(1, candidate);
        insert.exec();
        SQLite::Statement query(db, "SELECT Value FROM Meta WHERE Name = 'AppInstanceId'");
        id = query.executeStep() ? query.getColumn(0).getString() : candidate;
    });
    return id;
}

} // namespace mivora::platform::cloud
