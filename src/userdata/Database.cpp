#include "userdata/Database.h"

#include "cloud/FirebaseConnerctor.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "userdata/Guid.h"
#include "userdata/UUserTable.h"

#include <map>
#include <mutex>

namespace mivora::userdata {

namespace {

// One store per file for the whole run, so a file that failed once stays in memory for every
// later Database of the run instead of handing out a second, different user.
struct Stores {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<platform::storage::SqliteStore>> byPath;
};

// Never destroyed: the files are closed by CloseFiles at the end of a run, not after main.
Stores& OpenStores() {
    static auto* stores = new Stores;
    return *stores;
}

std::shared_ptr<platform::storage::SqliteStore> StoreFor(const std::string& path) {
    std::lock_guard lock(OpenStores().mutex);
    auto& store = OpenStores().byPath[path];
    if (!store) {
        store = std::make_shared<platform::storage::SqliteStore>(path, UUserTable::Schema());
    }
    return store;
}

} // namespace

Database::Database()
    : sqlite(StoreFor(engine::Files::Combine(engine::Files::PersistentDataPath(), DatabaseName))) {}

userdata::UUser& Database::UUser() {
    if (!uUser) {
        uUser = GetUUser();
    }
    return *uUser;
}

void Database::AddExeCount() {
    UUserTable::AddExeCount(*sqlite, UUser().Id());
}

void Database::CloseFiles() {
    std::map<std::string, std::shared_ptr<platform::storage::SqliteStore>> closing;
    {
        std::lock_guard lock(OpenStores().mutex);
        closing.swap(OpenStores().byPath);
    }
}

void Database::UpdateReviewType(ReviewTypes reviewType) {
    UUserTable::UpdateReviewType(*sqlite, UUser().Id(), reviewType);
}

userdata::UUser Database::GetUUser() {
    std::optional<UUserTable::Row> row = UUserTable::SelectFirst(*sqlite);
    if (!row) {
        row = UUserTable::Row{Guid::NewGuid(), ReviewTypes::None, 0};
        bool inserted = UUserTable::Insert(*sqlite, row->Id);
        if (!sqlite->Loaded()) {
            // The file could not be read, so it may well hold this user: nobody new is announced,
            // and the id of this run is never written over the file.
            engine::Log::Warning("The user record could not be read; this run uses a temporary id.");
        } else if (inserted) {
            cloud::FirebaseConnerctor::Instance().LogEvent("sign_up", {{"method", row->Id}});
        }
    }
    userdata::UUser record(sqlite, row->Id, row->ReviewType, row->ExeCount);
    record.Log();
    return record;
}

} // namespace mivora::userdata
