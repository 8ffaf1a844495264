#pragma once

#include "platform/storage/SqliteStore.h"
#include "userdata/ReviewTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace mivora::userdata {

// The local user record in memory. A snapshot taken when its Database first read it; the
// ReviewType and ExeCount setters write straight through to the file, so a Database created
// later reads the new values. Main thread only.
class UUser {
public:
    using ReviewTypes = userdata::ReviewTypes;

    UUser(std::shared_ptr<platform::storage::SqliteStore> sqlite, std::string id, ReviewTypes reviewTypes,
          std::int32_t count);

    // Setting the id changes memory only.
    const std::string& Id() const { return id; }
    void Id(std::string value) { id = std::move(value); }

    ReviewTypes ReviewType() const { return reviewType; }
    void ReviewType(ReviewTypes value);

    std::int32_t ExeCount() const { return exeCount; }
    void ExeCount(std::int32_t value);
    // Counts one more diagnosis: the stored count goes up by one and the record takes it.
    void AddExeCount();

    // One information line of three lines: the id, the review state's name and the count.
    void Log() const;

private:
    std::shared_ptr<platform::storage::SqliteStore> sqlite;
    std::string id;
    ReviewTypes reviewType;
    std::int32_t exeCount;
};

} // namespace mivora::userdata
