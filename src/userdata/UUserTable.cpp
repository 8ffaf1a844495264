/*
 * Runs the user table's statements inside callbacks handed to SqliteStore::Run, which supplies the
 * database. Reads leave the callback through a captured optional, while plain writes return Run's
 * own bool. The two single-column updates share UpdateColumn; the increment has its own
 * transaction, because it also reads back the count it has just stored.
 */
#include "userdata/UUserTable.h"

namespace mivora::userdata {

namespace {

// The SQL must take the new value as its first parameter and the id as its second. An UPDATE that
// matches no row is no error in SQLite, so the result does not tell whether a row changed.
bool UpdateColumn(platform::storage::SqliteStore& sqlite, const char* sql, const std::string& id,
                  std::int32_t value) {
    return sqlite.Run([&](SQLite::Database& db) {
        SQLite::Statement update(db, sql);
        update.bind(1, value);
        update.bind(2, id);
        update.exec();
    });
}

} // namespace

const char* UUserTable::Schema() {
    return "CREATE TABLE IF NOT EXISTS UUser ("
           "Id TEXT NOT NULL PRIMARY KEY, "
           "ReviewType INTEGER NOT NULL DEFAULT 0, "
           "ExeCount INTEGER NOT NULL DEFAULT 0)";
}

std::optional<UUserTable::Row> UUserTable::SelectFirst(platform::storage::SqliteStore& sqlite) {
    std::optional<Row> row;
    sqlite.Run([&](SQLite::Database& db) {
        // Each pass of the callback starts empty, so a row from an earlier pass could not linger
        // in the result.
        row.reset();
        SQLite::Statement query(db, "SELECT * FROM UUser LIMIT 1");
        if (query.executeStep()) {
            row = Row{query.getColumn("Id").getString(),
                      static_cast<ReviewTypes>(query.getColumn("ReviewType").getInt()),
                      query.getColumn("ExeCount").getInt()};
        }
    });
    return row;
}

bool UUserTable::Insert(platform::storage::SqliteStore& sqlite, const std::string& id) {
    return sqlite.Run([&](SQLite::Database& db) {
        SQLite::Statement insert(db, "INSERT INTO UUser (Id, ReviewType, ExeCount) VALUES (?, ?, 0)");
        insert.bind(1, id);
        insert.bind(2, static_cast<std::int32_t>(ReviewTypes::None));
        insert.exec();
    });
}

bool UUserTable::UpdateReviewType(platform::storage::SqliteStore& sqlite, const std::string& id,
                                  ReviewTypes value) {
    return UpdateColumn(sqlite, "UPDATE UUser SET ReviewType = ? WHERE Id = ?", id,
                        static_cast<std::int32_t>(value));
}

bool UUserTable::UpdateExeCount(platform::storage::SqliteStore& sqlite, const std::string& id,
                                std::int32_t value) {
    return UpdateColumn(sqlite, "UPDATE UUser SET ExeCount = ? WHERE Id = ?", id, value);
}

std::optional<std::int32_t> UUserTable::AddExeCount(platform::storage::SqliteStore& sqlite,
                                                    const std::string& id) {
    std::optional<std::int32_t> count;
    sqlite.Run([&](SQLite::Database& db) {
        // Rolls back on destruction unless commit was reached, so an exception from either
        // statement leaves the stored count as it was.
        SQLite::Transaction transaction(db);
        SQLite::Statement update(db, "UPDATE UUser SET ExeCount = ExeCount + 1 WHERE Id = ?");
        update.bind(1, id);
        update.exec();
        SQLite::Statement query(db, "SELECT ExeCount FROM UUser WHERE Id = ?");
        query.bind(1, id);
        count.reset();
        if (query.executeStep()) {
            count = query.getColumn(0).getInt();
        }
        transaction.commit();
    });
    return count;
}

} // namespace mivora::userdata
