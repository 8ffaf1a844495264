/*
 * Holds one diagnosis as plain values and turns it into the JSON object that FirebaseConnerctor
 * pushes.
 */
#include "cloud/UResult.h"

namespace mivora::cloud {

UResult::UResult(std::optional<std::string> uUserId, std::int32_t gender, std::int32_t bloodType,
                 std::int32_t birthMonth, AnimalTypes animalType, ColorTypes colorType)
    : UUserId(std::move(uUserId)), Gender(gender), BloodType(bloodType), BirthMonth(birthMonth),
      AnimalType(animalType), ColorType(colorType) {}

nlohmann::ordered_json UResult::ToDictionary() const {
    // The ordered type keeps keys as inserted, so the order of these assignments is the order of
    // the record.
    nlohmann::ordered_json dictionary = nlohmann::ordered_json::object();
    // An absent id becomes an explicit null, so the key is present in every record.
    dictionary["UUserId"] = UUserId ? nlohmann::ordered_json(*UUserId) : nlohmann::ordered_json(nullptr);
    dictionary["Gender"] = Gender;
    dictionary["BloodType"] = BloodType;
    dictionary["BirthMonth"] = BirthMonth;
    dictionary["AnimalType"] = static_cast<std::int32_t>(AnimalType);
    dictionary["ColorType"] = static_cast<std::int32_t>(ColorType);
    return dictionary;
}

} // namespace mivora::cloud
