#pragma once

#include "platform/storage/SqliteStore.h"
#include "userdata/ReviewTypes.h"
#include "userdata/UUser.h"

#include <memory>
#include <optional>

namespace mivora::userdata {

// The local user database "default.db" in the persistent data folder, holding the one user row.
//
// Create one where the record is needed and drop it afterwards; every Database of a run shares
// the same file. The table is created when missing. A damaged file is set aside and what could
// be read of it carried over; when the file cannot be written (unwritable folder, full disk)
// the record lives on in memory and is saved once it can be, so the title screen always has an
// id and its counters and the user is never split in two.
// Main thread only.
class Database {
public:
    static constexpr const char* DatabaseName = "default.db";

    Database();

    // Reads the record on first access, or creates it on the very first run (which logs the
    // sign_up event), and caches it for the life of this Database.
    userdata::UUser& UUser();

    // The same UPDATEs as the record's setters, leaving the cached record as it is.
    void AddExeCount();
    void UpdateReviewType(ReviewTypes reviewType);

    // Ends the run's use of the files: each is saved and closed once the last record using it
    // goes; the next Database reads its file afresh.
    static void CloseFiles();

private:
    userdata::UUser GetUUser();

    std::shared_ptr<platform::storage::SqliteStore> sqlite;
    std::optional<userdata::UUser> uUser;
};

} // namespace mivora::userdata
