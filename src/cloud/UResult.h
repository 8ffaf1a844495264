#pragma once

#include "masterdata/Constant.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace mivora::cloud {

// The result of one diagnosis in the form in which it is uploaded.
class UResult {
public:
    using AnimalTypes = masterdata::Constant::AnimalTypes;
    using ColorTypes = masterdata::Constant::ColorTypes;

    // The empty record the app uses: no user id, every number 0.
    UResult() = default;
    UResult(std::optional<std::string> uUserId, std::int32_t gender, std::int32_t bloodType,
            std::int32_t birthMonth, AnimalTypes animalType, ColorTypes colorType);

    std::optional<std::string> UUserId; // the local user's id; absent on a fresh record
    std::int32_t Gender = 0;
    std::int32_t BloodType = 0;
    std::int32_t BirthMonth = 0;
    AnimalTypes AnimalType = static_cast<AnimalTypes>(0);
    ColorTypes ColorType = static_cast<ColorTypes>(0);

    // The six values of the cloud record, in this order: "UUserId" (string, or null),
    // "Gender", "BloodType", "BirthMonth", "AnimalType", "ColorType" (all integers; the two
    // types as their numbers, never their names).
    nlohmann::ordered_json ToDictionary() const;
};

} // namespace mivora::cloud
