#pragma once

#include "platform/storage/SqliteStore.h"
#include "userdata/ReviewTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mivora::userdata {

// The statements on the UUser table. Values always travel as bound parameters, so a tampered
// id can never change what a statement does.
class UUserTable {
public:
    struct Row {
        std::string Id;
        ReviewTypes ReviewType = ReviewTypes::None;
        std::int32_t ExeCount = 0;
    };

    static const char* Schema();
    // The first row of the table, if any.
    static std::optional<Row> SelectFirst(platform::storage::SqliteStore& sqlite);
    // Inserts the new user's row with ReviewType None and ExeCount 0.
    static bool Insert(platform::storage::SqliteStore& sqlite, const std::string& id);
    static bool UpdateReviewType(platform::storage::SqliteStore& sqlite, const std::string& id,
                                 ReviewTypes value);
    static bool UpdateExeCount(platform::storage::SqliteStore& sqlite, const std::string& id,
                               std::int32_t value);
    // Raises the stored count by one in the statement itself, so the increment never rests on a
    // value read earlier; the count now stored, if the row exists.
    static std::optional<std::int32_t> AddExeCount(platform::storage::SqliteStore& sqlite,
                                                   const std::string& id);
};

} // namespace mivora::userdata
