#include "platform/storage/SqliteStore.h"

#include "engine/Files.h"
#include "engine/Fingerprint.h"
#include "engine/Log.h"
#include "platform/storage/SqlitePath.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

namespace mivora::platform::storage {

using engine::Files;
using engine::Log;

namespace {

// A write waits this long for another program's lock (SQLite backs off between its tries)
// before the change is left for a later retry; the main thread must not stall longer.
constexpr int writeBusyMs = 1000;
// A retry from the frame loop only takes a lock that is free or about to be.
constexpr int retryBusyMs = 20;
// Reading the file in the first place waits in slices of this, between looks at the quit flag.
constexpr int loadBusyMs = 250;
constexpr double retryIntervalSeconds = 1.0;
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

bool IsBusy(const SQLite::Exception& error) {
    int code = error.getErrorCode() & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

struct Column {
    std::string name;
    std::string type;      // declared type, upper case
    bool required = false; // NOT NULL without a default: a row cannot do without it
};

struct Table {
    std::string name;
    std::vector<Column> columns;
};

std::vector<Column> ColumnsOf(SQLite::Database& db, const std::string& table) {
    std::vector<Column> columns;
    SQLite::Statement info(db, "PRAGMA table_info(" + Quoted(table) + ")");
    while (info.executeStep()) {
        bool notNull = info.getColumn("notnull").getInt() != 0;
        bool hasDefault = !info.getColumn("dflt_value").isNull();
        bool key = info.getColumn("pk").getInt() != 0;
        std::string type = Upper(info.getColumn("type").getString());
        // An INTEGER PRIMARY KEY is the row id: SQLite fills it in when it is left out.
        bool rowId = key && type == "INTEGER";
        columns.push_back({info.getColumn("name").getString(), type, notNull && !hasDefault && !rowId});
    }
    return columns;
}

// The tables the schema makes, with their columns, read from a scratch database.
std::vector<Table> TablesOf(const std::string& schema) {
    SQLite::Database scratch(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    scratch.exec(schema);
    std::vector<Table> tables;
    SQLite::Statement names(
        scratch, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (names.executeStep()) {
        tables.push_back({names.getColumn(0).getString(), {}});
    }
    for (Table& table : tables) {
        table.columns = ColumnsOf(scratch, table.name);
    }
    return tables;
}

// The storage class a column's values must have; "" when any will do.
std::string ExpectedClass(const std::string& type) {
    if (type == "INTEGER") {
        return "integer";
    }
    if (type == "TEXT") {
        return "text";
    }
    return "";
}

// A column with the storage class its values must have.
using Counted = std::vector<std::pair<const Column*, std::string>>;

// The first of `counted` that holds a value of another class, counted in one pass over the
// table rather than one statement per column; "" when none does.
std::string MisfitValues(SQLite::Database& db, const std::string& table, const Counted& counted) {
    if (counted.empty()) {
        return "";
    }
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < counted.size(); ++i) {
        sql += (i ? ", " : "") + std::string("coalesce(sum(typeof(") + Quoted(counted[i].first->name) +
               ") NOT IN ('" + counted[i].second + "', 'null')), 0)";
    }
    SQLite::Statement wrong(db, sql + " FROM " + Quoted(table));
    if (!wrong.executeStep()) {
        return "";
    }
    for (std::size_t i = 0; i < counted.size(); ++i) {
        if (wrong.getColumn(static_cast<int>(i)).getInt64() > 0) {
            return "the column " + table + "." + counted[i].first->name + " holds values that are not " +
                   (counted[i].second == "integer" ? "integers" : "texts");
        }
    }
    return "";
}

// The first column, in the table's order, that is missing, of another type or holding values
// of another class; "" when none is.
std::string TableProblem(SQLite::Database& db, const Table& table) {
    std::vector<Column> have = ColumnsOf(db, table.name);
    std::string shape;
    Counted counted;
    for (const Column& column : table.columns) {
        const Column* found = nullptr;
        for (const Column& c : have) {
            found = c.name == column.name ? &c : found;
        }
        if (!found) {
            shape = "the table " + table.name + " has no column " + column.name;
            break;
        }
        if (found->type != column.type) {
            shape = "the column " + table.name + "." + column.name + " is " + found->type + ", not " +
                    column.type;
            break;
        }
        std::string expected = ExpectedClass(column.type);
        if (!expected.empty()) {
            counted.emplace_back(&column, expected);
        }
    }
    // A column before the first misshapen one that holds wrong values comes first.
    std::string values = MisfitValues(db, table.name, counted);
    return values.empty() ? shape : values;
}

bool ParsesAsInteger(const std::string& text, std::int64_t& value) {
    if (text.empty()) {
        return false;
    }
    std::size_t used = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// Whether a salvaged value can go into a column of the declared type as it is, or as the
// integer its text spells.
bool Fits(const SQLite::Column& value, const std::string& type) {
    std::string expected = ExpectedClass(type);
    if (value.isNull() || value.isBlob()) {
        return false;
    }
    if (expected == "integer") {
        std::int64_t number = 0;
        return value.isInteger() || (value.isText() && ParsesAsInteger(value.getString(), number));
    }
    // A number goes into a text column as its digits, as SQLite itself would store it there.
    return expected.empty() || value.isText() || value.isInteger();
}

void BindValue(SQLite::Statement& insert, int index, const SQLite::Column& value, const std::string& type) {
    std::int64_t number = 0;
    if (value.isInteger()) {
        insert.bind(index, value.getInt64());
    } else if (ExpectedClass(type) == "integer" && ParsesAsInteger(value.getString(), number)) {
        insert.bind(index, number);
    } else if (value.isFloat()) {
        insert.bind(index, value.getDouble());
    } else {
        insert.bind(index, value.getString());
    }
}

// Copies one row when every column that cannot do without a value has one that fits; the
// others take their defaults.
int SalvageRow(SQLite::Statement& query, SQLite::Database& to, const Table& table,
               const std::vector<const Column*>& common, const char* onConflict) {
    std::vector<int> kept;
    std::string names;
    std::string marks;
    for (std::size_t i = 0; i < common.size(); ++i) {
        if (Fits(query.getColumn(static_cast<int>(i)), common[i]->type)) {
            kept.push_back(static_cast<int>(i));
            names += (names.empty() ? "" : ", ") + Quoted(common[i]->name);
            marks += marks.empty() ? "?" : ", ?";
        } else if (common[i]->required) {
            return 0;
        }
    }
    if (kept.empty()) {
        return 0;
    }
    SQLite::Statement insert(to, std::string("INSERT OR ") + onConflict + " INTO " + Quoted(table.name) +
                                     " (" + names + ") VALUES (" + marks + ")");
    for (std::size_t k = 0; k < kept.size(); ++k) {
        BindValue(insert, static_cast<int>(k + 1), query.getColumn(kept[k]), common[kept[k]]->type);
    }
    return insert.exec();
}

int SalvageTable(SQLite::Database& from, SQLite::Database& to, const Table& table, const char* onConflict) {
    std::vector<Column> have = ColumnsOf(from, table.name);
    std::vector<const Column*> common;
    std::string list;
    for (const Column& column : table.columns) {
        bool present = false;
        for (const Column& old : have) {
            present = present || old.name == column.name;
        }
        if (present) {
            common.push_back(&column);
            list += (list.empty() ? "" : ", ") + Quoted(column.name);
        } else if (column.required) {
            return 0; // no row of this table could be complete
        }
    }
    if (common.empty()) {
        return 0;
    }
    int rows = 0;
    // Reading stops where the damage begins; what came before it is kept.
    try {
        SQLite::Statement query(from, "SELECT " + list + " FROM " + Quoted(table.name));
        while (query.executeStep()) {
            rows += SalvageRow(query, to, table, common, onConflict);
        }
    } catch (const SQLite::Exception&) {
    }
    return rows;
}

// The live stores, for RetryAll. Never destroyed, so a store that outlives main is still safe.
std::mutex& RegistryMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::set<SqliteStore*>& Registry() {
    static auto* stores = new std::set<SqliteStore*>;
    return *stores;
}

struct Notices {
    std::mutex mutex;
    std::string cannotSave;
    std::function<bool()> stopWaiting;
    std::vector<std::string> unsavedAtEnd;
};

Notices& Shared() {
    static auto* notices = new Notices;
    return *notices;
}

bool StopWaiting() {
    std::lock_guard lock(Shared().mutex);
    return Shared().stopWaiting && Shared().stopWaiting();
}

void ReportUnsavedAtEnd(const std::string& report) {
    std::lock_guard lock(Shared().mutex);
    Shared().unsavedAtEnd.push_back(report);
}

void NoticeCannotSave(const std::string& name) {
    std::lock_guard lock(Shared().mutex);
    if (Shared().cannotSave.empty()) {
        Shared().cannotSave = name;
    }
}

} // namespace

SqliteStore::SqliteStore(std::string path, std::string schema)
    : path(std::move(path)), schema(std::move(schema)) {
    std::lock_guard lock(RegistryMutex());
    Registry().insert(this);
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(RegistryMutex());
        Registry().erase(this);
    }
    std::lock_guard lock(mutex);
    if (!memory || (unsaved && writable && SaveAll(writeBusyMs)) || (!unsaved && !dropped)) {
        return;
    }
    // What the file cannot take goes where it can, and the user hears of it either way.
    std::string folder = Files::DirectoryOf(path);
    std::string why = lastError.empty() ? std::string() : " (" + lastError + ")";
    std::string report;
    if (loaded && WriteFallback()) {
        report = FileName(path) + " could not be saved in " + folder + why +
                 "; what this run stored in it is kept in " + FallbackPath(path) +
                 " and taken in at the next start.";
    } else {
        report = FileName(path) + " could not be saved in " + folder + why +
                 " nor kept anywhere else; this run's changes to it are lost.";
    }
    // The app tells it at its end, to the log and the terminal.
    ReportUnsavedAtEnd(report);
}

std::string SqliteStore::FallbackPath(const std::string& path) {
#if defined(__EMSCRIPTEN__)
    // The page's storage is one place: a copy beside it would be lost or kept with it.
    (void)path;
    return "";
#else
    std::string state = Files::StatePath();
    if (state.empty()) {
        return "";
    }
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
    // One name per store file, so stores of different data folders never meet.
    return Files::Combine(Files::Combine(state, "unsaved"),
                          engine::Fingerprint::Of(ec ? path : absolute) + "-" + FileName(path));
#endif
}

bool SqliteStore::WriteFallback() {
    std::string fallback = FallbackPath(path);
    if (fallback.empty() || !Files::CreateDirectories(Files::DirectoryOf(fallback))) {
        return false;
    }
    // Written beside and renamed into place, so a run killed meanwhile leaves the last copy whole.
    std::string temporary = fallback + ".tmp";
    Files::Delete(temporary);
    try {
        {
            SqlitePath name(temporary);
            SQLite::Database copy(name.Name(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 0, name.Vfs());
            SQLite::Backup backup(copy, *memory);
            if (backup.executeStep() != SQLITE_DONE) {
                throw SQLite::Exception("the copy did not finish", SQLITE_ERROR);
            }
        }
        if (!Files::Rename(temporary, fallback)) {
            throw SQLite::Exception("it cannot be put in place", SQLITE_ERROR);
        }
    } catch (const SQLite::Exception& error) {
        if (!fallbackFailureLogged) {
            fallbackFailureLogged = true;
            Log::Error(FileName(path) + " cannot be kept in " + fallback + " either (" + error.what() + ").");
        }
        Files::Delete(temporary);
        // Tried again once there is more to keep, not at every retry.
        fallbackChanges = memory->getTotalChanges();
        return false;
    }
    fallbackChanges = memory->getTotalChanges();
    fallbackPending = true;
    fallbackFailureLogged = false;
    return true;
}

void SqliteStore::TakeInFallback() {
    // A file that could not be read may hold anything: mixing a copy into it could split a user.
    if (!loaded) {
        return;
    }
    std::string fallback = FallbackPath(path);
    std::error_code ec;
    if (fallback.empty() || !std::filesystem::is_regular_file(fallback, ec)) {
        return;
    }
    // The copy is what the last run held, newer than the file: its rows take the place of the
    // file's, the rows only the file has stay.
    int rows = Salvage(fallback, *memory, schema, true);
    Log::Info(FileName(path) + ": " + std::to_string(rows) +
              " rows that an earlier run could not save are taken in from " + fallback + ".");
    fallbackPending = true;
    unsaved = true;
    if (writable) {
        SaveAll(writeBusyMs);
    }
}

bool SqliteStore::Unsaved() const {
    std::lock_guard lock(mutex);
    return unsaved;
}

bool SqliteStore::Loaded() const {
    std::lock_guard lock(mutex);
    return loaded;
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

std::string SqliteStore::Problem(SQLite::Database& db, const std::string& schema) {
    SQLite::Statement check(db, "PRAGMA quick_check");
    if (check.executeStep() && check.getColumn(0).getString() != "ok") {
        return "integrity check: " + check.getColumn(0).getString();
    }
    for (const Table& table : TablesOf(schema)) {
        std::string problem = TableProblem(db, table);
        if (!problem.empty()) {
            return problem;
        }
    }
    return "";
}

int SqliteStore::Salvage(const std::string& from, SQLite::Database& to, const std::string& schema,
                         bool replace) {
    int rows = 0;
    try {
        SqlitePath name(from);
        SQLite::Database old(name.Name(), SQLite::OPEN_READONLY, 0, name.Vfs());
        for (const Table& table : TablesOf(schema)) {
            if (old.tableExists(table.name)) {
                rows += SalvageTable(old, to, table, replace ? "REPLACE" : "IGNORE");
            }
        }
    } catch (const SQLite::Exception&) {
        // Not even the table list is readable: nothing can be carried over.
    }
    return rows;
}

std::unique_ptr<SQLite::Database> SqliteStore::FreshMemory() const {
    auto db = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db->exec(schema);
    return db;
}

void SqliteStore::Load() {
    if (Files::PersistentDataUnread() && Files::InPersistentData(path)) {
        // The folder was never filled: an empty folder says nothing about what is kept, so the
        // file is neither judged, nor set aside, nor written over.
        memory = FreshMemory();
        loaded = false;
        writable = false;
        Log::Error(FileName(path) + " was not read (the saved data could not be read); this run goes on "
                                    "without what it holds and writes nothing.");
        return;
    }
    memory = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    std::error_code ec;
    // Only a regular file can hold data; anything else in its place fails when it is written.
    bool exists = std::filesystem::is_regular_file(path, ec);
    std::string problem = exists ? ReadFile() : "";
    if (problem.empty()) {
        try {
            memory->exec(schema);
            // Without a file the copy is the schema alone, which has nothing to find fault with.
            problem = writable && exists ? Problem(*memory, schema) : "";
        } catch (const SQLite::Exception& error) {
            problem = error.what();
        }
    }
    if (!problem.empty()) {
        SetAside(problem);
        TakeInFallback();
        return;
    }
    if (!writable) {
        TakeInFallback();
        return;
    }
    // The file gets the tables the copy has (a no-op once it has them), so writing through works;
    // in one transaction, so a new file is written once instead of once per table.
    try {
        OpenFile(writeBusyMs);
        SQLite::Transaction creating(*file);
        file->exec(schema);
        creating.commit();
    } catch (const SQLite::Exception& error) {
        FileFailed(error);
    }
    TakeInFallback();
}

std::unique_ptr<SQLite::Database> SqliteStore::OpenToRead(const SqlitePath& name) const {
    // Read-write first: a run killed mid-write leaves a journal that only a writer can roll back.
    try {
        auto db =
            std::make_unique<SQLite::Database>(name.Name(), SQLite::OPEN_READWRITE, loadBusyMs, name.Vfs());
        db->exec("SELECT count(*) FROM sqlite_master");
        return db;
    } catch (const SQLite::Exception& error) {
        if (IsBusy(error) || IsDamage(error)) {
            throw;
        }
    }
    return std::make_unique<SQLite::Database>(name.Name(), SQLite::OPEN_READONLY, loadBusyMs, name.Vfs());
}

std::string SqliteStore::ReadFile() {
    bool warned = false;
    for (;;) {
        try {
            SqlitePath name(path);
            std::unique_ptr<SQLite::Database> source = OpenToRead(name);
            SQLite::Backup copy(*memory, *source);
            if (copy.executeStep() != SQLITE_DONE) {
                throw SQLite::Exception("database is locked", SQLITE_BUSY);
            }
            if (warned) {
                Log::Info(FileName(path) + " is free again.");
            }
            return "";
        } catch (const SQLite::Exception& error) {
            memory =
                std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            if (IsDamage(error)) {
                return error.what();
            }
            if (!IsBusy(error)) {
                Log::Error(FileName(path) + " cannot be read (" + error.what() +
                           "); this run goes on without what it holds and leaves the file as it is.");
            } else if (!StopWaiting()) {
                if (!warned) {
                    Log::Warning(FileName(path) + " is locked by another program; waiting until it is free.");
                    warned = true;
                }
                continue;
            }
            loaded = false;
            writable = false;
            return "";
        }
    }
}

void SqliteStore::SetAside(const std::string& reason) {
    file.reset();
    std::string aside = MoveAside(path);
    memory = FreshMemory();
    int rows = Salvage(aside.empty() ? path : aside, *memory, schema);
    if (aside.empty()) {
        // Cannot even be renamed (a read-only folder): leave it be, work from what was salvaged.
        Log::Error(FileName(path) + " is damaged (" + reason + ") and cannot be moved aside; " +
                   std::to_string(rows) + " rows were recovered for this run.");
        writable = false;
        return;
    }
    Log::Error(FileName(path) + " is damaged (" + reason + "); it was kept as " + FileName(aside) +
               " and a fresh one is used, with the " + std::to_string(rows) + " rows that could be read.");
    unsaved = true;
    SaveAll(writeBusyMs);
}

void SqliteStore::OpenFile(int busyTimeoutMs) {
    if (!file) {
        std::string folder = Files::DirectoryOf(path);
        std::string reason;
        if (!folder.empty() && !Files::CreateDirectories(folder, &reason)) {
            throw SQLite::Exception("the data folder cannot be created: " + reason, SQLITE_CANTOPEN);
        }
        if (!fileName) {
            fileName = std::make_unique<SqlitePath>(path);
        }
        file = std::make_unique<SQLite::Database>(
            fileName->Name(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 0, fileName->Vfs());
    }
    file->setBusyTimeout(busyTimeoutMs);
}

void SqliteStore::Open() {
    std::lock_guard lock(mutex);
    if (!memory) {
        Load();
    }
}

bool SqliteStore::Run(const std::function<void(SQLite::Database&)>& work) {
    std::lock_guard lock(mutex);
    if (!memory) {
        Load();
    }
    int before = memory->getTotalChanges();
    try {
        work(*memory);
    } catch (const SQLite::Exception& error) {
        Log::Error(FileName(path) + ": " + error.what());
        return false;
    }
    if (memory->getTotalChanges() != before) {
        if (writable && !unsaved) {
            WriteThrough(work);
        }
        dropped = dropped || !writable;
    }
    return true;
}

void SqliteStore::WriteThrough(const std::function<void(SQLite::Database&)>& work) {
    try {
        OpenFile(writeBusyMs);
        work(*file);
    } catch (const SQLite::Exception& error) {
        FileFailed(error);
    }
}

void SqliteStore::FileFailed(const SQLite::Exception& error) {
    file.reset();
    unsaved = true;
    lastError = error.what();
    if (IsDamage(error) && !recovering) {
        // The memory copy holds everything: SaveAll sets the damaged file aside and writes the
        // copy into a fresh one.
        recovering = true;
        SaveAll(writeBusyMs);
        recovering = false;
        return;
    }
    if (failureLogged) {
        return;
    }
    failureLogged = true;
    if (IsBusy(error)) {
        Log::Warning(FileName(path) +
                     " is locked by another program; the changes are saved once it is free.");
        return;
    }
    Log::Error(FileName(path) + " cannot be written (" + error.what() +
               "); the changes are kept in memory and saved as soon as it can be written again.");
    NoticeCannotSave(FileName(path));
}

bool SqliteStore::SaveAll(int busyMs) {
    for (int tries = 0; tries < 2; ++tries) {
        try {
            OpenFile(busyMs);
            SQLite::Backup copy(*file, *memory);
            if (copy.executeStep() != SQLITE_DONE) {
                throw SQLite::Exception("database is locked", SQLITE_BUSY);
            }
            unsaved = false;
            if (failureLogged) {
                Log::Info(FileName(path) + " is saved again.");
            }
            failureLogged = false;
            if (fallbackPending && Files::Delete(FallbackPath(path))) {
                fallbackPending = false;
            }
            return true;
        } catch (const SQLite::Exception& error) {
            file.reset();
            if (!IsDamage(error) || tries > 0) {
                FileFailed(error);
                return false;
            }
            std::string aside = MoveAside(path);
            if (aside.empty()) {
                FileFailed(error);
                return false;
            }
            Log::Error(FileName(path) + " is damaged (" + error.what() + "); it was kept as " +
                       FileName(aside) + " and a fresh one is used.");
        }
    }
    return false;
}

bool SqliteStore::Retry() {
    std::lock_guard lock(mutex);
    if (!memory || !unsaved || !writable) {
        return !unsaved;
    }
    if (SaveAll(retryBusyMs)) {
        return true;
    }
    // Kept where it can be meanwhile, so even a run that is killed loses nothing it held.
    if (loaded && memory->getTotalChanges() != fallbackChanges) {
        WriteFallback();
    }
    return false;
}

void SqliteStore::RetryAll(double nowSeconds) {
    std::lock_guard registry(RegistryMutex());
    for (SqliteStore* store : Registry()) {
        {
            std::lock_guard lock(store->mutex);
            if (!store->unsaved || nowSeconds < store->nextRetrySeconds) {
                continue;
            }
            store->nextRetrySeconds = nowSeconds + retryIntervalSeconds;
        }
        store->Retry();
    }
}

std::vector<std::string> SqliteStore::TakeUnsavedAtEnd() {
    std::lock_guard lock(Shared().mutex);
    std::vector<std::string> reports;
    reports.swap(Shared().unsavedAtEnd);
    return reports;
}

std::string SqliteStore::TakeCannotSaveNotice() {
    std::lock_guard lock(Shared().mutex);
    std::string name;
    name.swap(Shared().cannotSave);
    return name;
}

void SqliteStore::StopWaitingWhen(std::function<bool()> stop) {
    std::lock_guard lock(Shared().mutex);
    Shared().stopWaiting = std::move(stop);
}

} // namespace mivora::platform::storage
