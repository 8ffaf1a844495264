/*
 * Serves both row lookups from one template: each passes a loader for its table and its enum value
 * as a number, and the template scans the table from the start on every call. An absent table, an
 * unmatched id and a standard exception all come back as the same empty optional, so callers
 * cannot tell them apart; only the exception is logged.
 */
#include "result/ResultRows.h"

#include "engine/Log.h"
#include "masterdata/MasterDataManager.h"

#include <cstdint>
#include <exception>

namespace mivora::result {

namespace {

// Row cannot be deduced from the arguments, so callers name it. The match is returned by value,
// not as a reference into `table`, which ends with this call.
template <typename Row, typename Load> std::optional<Row> FirstWithId(Load load, std::int32_t id) {
    try {
        if (auto table = load(masterdata::MasterDataManager::Instance())) {
            for (const Row& row : *table) {
                if (row.Id() == id) {
                    return row;
                }
            }
        }
    } catch (const std::exception& e) {
        // The screen offers the way home instead; the reason belongs in the log.
        engine::Log::Error(std::string("Result rows could not be read: ") + e.what());
    }
    return std::nullopt;
}

} // namespace

std::optional<masterdata::MColorResultModel>
ResultRows::ColorRow(masterdata::Constant::ColorTypes colorType) {
    return FirstWithId<masterdata::MColorResultModel>(
        [](masterdata::MasterDataManager& data) { return data.MColorResults(); },
        static_cast<std::int32_t>(colorType));
}

std::optional<masterdata::MAnimalResultModel>
ResultRows::AnimalRow(masterdata::Constant::AnimalTypes animalType) {
    return FirstWithId<masterdata::MAnimalResultModel>(
        [](masterdata::MasterDataManager& data) { return data.MAnimalResults(); },
        static_cast<std::int32_t>(animalType));
}

} // namespace mivora::result
