#include "userdata/Database.h"

#include "cloud/FirebaseConnerctor.h"
#include "engine/Files.h"
#include "userdata/Guid.h"
#include "userdata/UUserTable.h"

#include <map>
#include <mutex>

namespace mivora::userdata {

namespace {

// One store per file for the whole run, so a file that failed once stays in memory for every
// later Database of the run instead of handing out a second, different user.
std::shared_ptr<platform::storage::SqliteStore> StoreFor(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<platform::storage::SqliteStore>> stores;
    std::lock_guard lock(mutex);
    auto& store = stores[path];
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
    UUserTable::UpdateExeCount(*sqlite, UUser().Id(), UUser().ExeCount() + 1);
}

void Database::UpdateReviewType(ReviewTypes reviewType) {
    UUserTable::UpdateReviewType(*sqlite, UUser().Id(), reviewType);
}

userdata::UUser Database::GetUUser() {
    std::optional<UUserTable::Row> row = UUserTable::SelectFirst(*sqlite);
    if (!row) {
        row = UUserTable::Row{Guid::NewGuid(), ReviewTypes::None, 0};
        if (UUserTable::Insert(*sqlite, row->Id)) {
            cloud::FirebaseConnerctor::Instance().LogEvent("sign_up", {{"method", row->Id}});
        }
    }
    userdata::UUser record(sqlite, row->Id, row->ReviewType, row->ExeCount);
    record.Log();
    return record;
}

} // namespace mivora::userdata
