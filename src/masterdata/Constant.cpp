/*
 * Turns the numeric animal and colour results into text by looking them up in two fixed tables
 * through one shared, range-checked helper.
 */
#include "masterdata/Constant.h"

#include <array>

namespace mivora::masterdata {

namespace {

// Position carries the number: the entry at index n - 1 belongs to enumerator n, so 16 reads index
// 15, Suzume. Reordering or inserting entries must go together with the enum.
constexpr std::array<const char*, 16> animalNames = {
    "Namakemono", "Hashibirokou", "Fenneku", "Cat",     "Okojo", "Okapi", "Buffalo",     "Dog",
    "Monkey",     "Kujira",       "Iruka",   "Penguin", "Kame",  "Fox",   "Kamonohashi", "Suzume",
};

constexpr std::array<const char*, 6> colorNames = {"Book", "Glasses", "Heart", "Paker", "Barbel", "Sun"};

template <std::size_t N> std::string NameOf(const std::array<const char*, N>& names, std::int32_t value) {
    if (value >= 1 && value <= static_cast<std::int32_t>(N)) {
        return names[static_cast<std::size_t>(value - 1)];
    }
    return std::to_string(value);
}

} // namespace

std::string Constant::AnimalTypesName(AnimalTypes value) {
    return NameOf(animalNames, static_cast<std::int32_t>(value));
}

std::string Constant::ColorTypesName(ColorTypes value) {
    return NameOf(colorNames, static_cast<std::int32_t>(value));
}

} // namespace mivora::masterdata
