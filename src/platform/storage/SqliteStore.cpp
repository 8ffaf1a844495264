#include "platform/storage/SqliteStore.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <SQLiteCpp/Backup.h>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>

namespace mivora::platform::storage {

using engine::Files;
using engine::Log;

namespace {

constexpr int busyTimeoutMs = 1000;
constexpr const char* sidecars[] = {"-journal", "-wal", "-shm"};

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::string FreeAsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + UtcStamp();
    std::string name = base;
    for (int n = 2; Files::Exists(name); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

} // namespace

SqliteStore::SqliteStore(std::string path, std::string schema)
    : path(std::move(path)), schema(std::move(schema)) {}

bool SqliteStore::InMemory() const {
    std::lock_guard lock(mutex);
    return inMemory;
}

bool SqliteStore::IsDamage(const SQLite::Exception& error) {
    int code = error.getErrorCode() & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

std::string SqliteStore::MoveAside(const std::string& path) {
    std::string aside = FreeAsideName(path);
    if (!Files::Rename(path, aside)) {
        return "";
    }
    // A hot journal left beside a fresh file would be played back into it: move the journals too.
    for (const char* suffix : sidecars) {
        if (Files::Exists(path + suffix)) {
            Files::Rename(path + suffix, aside + suffix);
        }
    }
    return aside;
}

bool SqliteStore::Run(const std::function<void(SQLite::Database&)>& work) {
    std::lock_guard lock(mutex);
    bool movedAside = false;
    for (;;) {
        try {
            if (!db) {
                OpenFile();
            }
            work(*db);
            return true;
        } catch (const SQLite::Exception& error) {
            if (inMemory) {
                Log::Error(FileName(path) + " (in memory): " + error.what());
                return false;
            }
            db.reset();
            if (IsDamage(error) && !movedAside) {
                movedAside = true;
                std::string aside = MoveAside(path);
                if (!aside.empty()) {
                    Log::Error(FileName(path) + " is damaged (" + error.what() + "); it was kept as " +
                               FileName(aside) + " and a fresh one is used.");
                    continue;
                }
            }
            FallBackToMemory(error.what());
        }
    }
}

void SqliteStore::OpenFile() {
    std::string folder = Files::DirectoryOf(path);
    std::string reason;
    if (!folder.empty() && !Files::CreateDirectories(folder, &reason)) {
        throw SQLite::Exception("the data folder cannot be created: " + reason, SQLITE_CANTOPEN);
    }
    auto file =
        std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, busyTimeoutMs);
    file->exec(schema);
    db = std::move(file);
}

void SqliteStore::FallBackToMemory(const std::string& reason) {
    Log::Error(FileName(path) + " cannot be used (" + reason + "); its data is kept in memory for this run.");
    auto memory =
        std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    try {
        SQLite::Database file(path, SQLite::OPEN_READONLY);
        SQLite::Backup(*memory, file).executeStep();
        memory->exec(schema);
    } catch (const SQLite::Exception&) {
        // Nothing usable could be read: the run starts from an empty store.
        memory = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        memory->exec(schema);
    }
    db = std::move(memory);
    inMemory = true;
}

} // namespace mivora::platform::storage
