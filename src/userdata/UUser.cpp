/*
 * Keeps the user row's values in memory and hands changes of the review state and count to
 * UUserTable, keyed by the id the record holds at that moment.
 */
#include "userdata/UUser.h"

#include "engine/Log.h"
#include "userdata/UUserTable.h"

namespace mivora::userdata {

UUser::UUser(std::shared_ptr<platform::storage::SqliteStore> sqlite, std::string id, ReviewTypes reviewTypes,
             std::int32_t count)
    : sqlite(std::move(sqlite)), id(std::move(id)), reviewType(reviewTypes), exeCount(count) {}

void UUser::ReviewType(ReviewTypes value) {
    reviewType = value;
    UUserTable::UpdateReviewType(*sqlite, id, value);
}

void UUser::ExeCount(std::int32_t value) {
    exeCount = value;
    UUserTable::UpdateExeCount(*sqlite, id, value);
}

void UUser::AddExeCount() {
    // Without a count from the table, for instance when no row has this id, memory still moves on
    // by one: 4 becomes 5.
    exeCount = UUserTable::AddExeCount(*sqlite, id).value_or(exeCount + 1);
}

void UUser::Log() const {
    engine::Log::Info("Id: " + id + "\n" + "ReviewType: " + ReviewTypesName(reviewType) + "\n" +
                      "ExeCount: " + std::to_string(exeCount) + "\n");
}

} // namespace mivora::userdata
