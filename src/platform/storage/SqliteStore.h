#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mivora::platform::storage {

class SqlitePath;

// A SQLite file in the data folder that never stops the app and never loses what it held.
//
// The whole file is read into memory on first use (waiting, however long, while another program
// holds it locked) and its schema (CREATE ... IF NOT EXISTS statements) applied. Statements run
// on the memory copy; those that change something are then written through to the file. The
// copy is checked when it is read: a file that is not a database, is damaged, or whose tables
// do not match the schema (a missing column, text where a number belongs) is renamed aside as
// "<name>.corrupt-<time>" with its journals, every readable row is carried over into a fresh
// one, and the damaged file is kept for inspection.
//
// When the file cannot be written (a lock that outlasts the busy wait, a read-only folder, a
// full disk), nothing is given up: the changes stay in memory and Retry() writes the whole copy
// back once the file takes it again, so a freed disk still saves the run. Such a failure is
// logged once; apart from a lock it is also offered to the app to tell the user
// (TakeCannotSaveNotice). A file that exists but cannot be read at all is left as it is and
// never written by this run; so is every file of a data folder that the host could not fill
// (Files::PersistentDataUnread).
//
// What is still unsaved when the store goes (or while retries fail) is copied into the user's
// state folder (FallbackPath), and the next store of the same file takes that copy in when it
// reads the file: its rows replace the file's rows with the same key, and the whole is saved.
// Whatever could not be saved at the end is reported (TakeUnsavedAtEnd), kept or lost.
//
// Safe to use from several threads: one statement batch runs at a time. Only one process may
// use a data folder at once (the app holds a lock on it), so the memory copy is the truth.
class SqliteStore {
public:
    SqliteStore(std::string path, std::string schema);
    // A last attempt to save what is still unsaved.
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Runs `work` on the data. The write-through runs `work` a second time on the file, so it
    // must not depend on its own earlier effects (assign results, do not append). Returns false,
    // after logging, when the statements themselves failed.
    bool Run(const std::function<void(SQLite::Database&)>& work);

    // Reads the file now rather than at the first statement, so a wait for a lock falls at the
    // start of the run instead of in the middle of it.
    void Open();

    // True while this run has changes that the file does not hold yet.
    bool Unsaved() const;
    // False when an existing file could not be read, so this run started without what it held.
    bool Loaded() const;
    // Tries once to bring the file up to date; true when it is.
    bool Retry();
    const std::string& Path() const { return path; }

    // Renames a damaged file and its journals aside; returns the new name ("" when it failed).
    static std::string MoveAside(const std::string& path);
    static bool IsDamage(const SQLite::Exception& error);
    // What is wrong with `db` measured against `schema` ("" when nothing): failed integrity
    // checks, missing tables or columns, values of the wrong type.
    static std::string Problem(SQLite::Database& db, const std::string& schema);
    // Copies every readable row of the tables of `schema` from the file at `from` into `to`,
    // skipping values of the wrong type where the column can do without them; the rows copied.
    // A row whose key `to` holds already is left out, or with `replace` takes that row's place.
    static int Salvage(const std::string& from, SQLite::Database& to, const std::string& schema,
                       bool replace = false);
    // Where what the file at `path` could not take is kept: in the user's state folder, named
    // after the file's full path; "" when there is no state folder.
    static std::string FallbackPath(const std::string& path);

    // Every live store with unsaved changes tries to save them, each at most once a second of
    // `nowSeconds` (the frame loop's clock). Main thread.
    static void RetryAll(double nowSeconds);
    // The file name of a store that could not be written for a reason the user can act on
    // (a read-only folder, a full disk) since the last call; "" when there was none.
    static std::string TakeCannotSaveNotice();
    // One sentence for the user per store that ended with changes its file does not hold
    // (where they are kept, or that they are lost), since the last call.
    static std::vector<std::string> TakeUnsavedAtEnd();
    // Asked while waiting for a locked file: true ends the wait (the app is quitting).
    static void StopWaitingWhen(std::function<bool()> stop);

private:
    void Load();
    // Copies the file into memory; the reason when it is damaged, else "".
    std::string ReadFile();
    std::unique_ptr<SQLite::Database> OpenToRead(const SqlitePath& name) const;
    // Moves a file found damaged when read aside and starts from the rows it still gives.
    void SetAside(const std::string& reason);
    void WriteThrough(const std::function<void(SQLite::Database&)>& work);
    // Writes the whole memory copy into the file.
    bool SaveAll(int busyMs);
    void OpenFile(int busyTimeoutMs);
    void FileFailed(const SQLite::Exception& error);
    std::unique_ptr<SQLite::Database> FreshMemory() const;
    bool WriteFallback();
    void TakeInFallback();

    std::string path;
    std::string schema;
    mutable std::mutex mutex;
    std::unique_ptr<SQLite::Database> memory;
    // Before the connection that opened the file by it, so it outlives that connection.
    std::unique_ptr<SqlitePath> fileName;
    std::unique_ptr<SQLite::Database> file;
    bool unsaved = false;
    bool writable = true;
    bool loaded = true;
    bool failureLogged = false;
    bool recovering = false;      // writing the copy into a fresh file after damage was found
    bool dropped = false;         // changes made while the file is out of reach for good
    bool fallbackPending = false; // a copy in the state folder waits for the file to be saved
    int fallbackChanges = -1;     // the memory copy's change count when it was last kept there
    bool fallbackFailureLogged = false;
    std::string lastError;
    double nextRetrySeconds = 0.0;
};

} // namespace mivora::platform::storage
