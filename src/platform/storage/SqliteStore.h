#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace mivora::platform::storage {

// A SQLite file in the data folder that never stops the app.
//
// The file is opened on first use and its schema (CREATE ... IF NOT EXISTS statements) applied.
// A file that is not a database, or is damaged, is renamed aside as "<name>.corrupt-<time>"
// (with its journal files) and a fresh one is made, so the next run works. Any other failure
// (unwritable folder, full disk, a read-only file) is logged at error level with the reason, and
// the store continues in memory for the rest of its life, starting from a copy of whatever could
// still be read from the file.
//
// Safe to use from several threads: one statement batch runs at a time.
class SqliteStore {
public:
    SqliteStore(std::string path, std::string schema);
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Runs `work` on the database. When the file fails, `work` runs again on the fresh file or in
    // memory, so it must not depend on its own earlier partial effects (assign results, do not
    // append). Returns false, after logging, when even the memory copy failed.
    bool Run(const std::function<void(SQLite::Database&)>& work);

    bool InMemory() const;
    const std::string& Path() const { return path; }

    // Renames a damaged file and its journals aside; returns the new name ("" when it failed).
    static std::string MoveAside(const std::string& path);
    static bool IsDamage(const SQLite::Exception& error);

private:
    void Open();
    void OpenFile();
    void FallBackToMemory(const std::string& reason);
    void RecoverAndRetry(const SQLite::Exception& error, const std::function<void(SQLite::Database&)>& work);

    std::string path;
    std::string schema;
    mutable std::mutex mutex;
    std::unique_ptr<SQLite::Database> db;
    bool inMemory = false;
};

} // namespace mivora::platform::storage
