#pragma once

#include "masterdata/Constant.h"
#include "masterdata/MAnimalResultModel.h"
#include "masterdata/MColorResultModel.h"

#include <optional>

namespace mivora::result {

// The master-data rows that name and describe a diagnosed type: the first row, in table order,
// whose Id is the type's number. None when the table has no such row (or cannot be read).
class ResultRows {
public:
    static std::optional<masterdata::MColorResultModel> ColorRow(masterdata::Constant::ColorTypes colorType);
    static std::optional<masterdata::MAnimalResultModel>
    AnimalRow(masterdata::Constant::AnimalTypes animalType);
};

} // namespace mivora::result
