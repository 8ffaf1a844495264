#include "masterdata/Constant.h"

namespace mivora::masterdata {

std::string Constant::AnimalTypesName(AnimalTypes value) {
    static const char* const names[] = {
        "None",   "Namakemono", "Hashibirokou", "Fenneku", "Cat",  "Okojo", "Okapi",       "Buffalo", "Dog",
        "Monkey", "Kujira",     "Iruka",        "Penguin", "Kame", "Fox",   "Kamonohashi", "Suzume"};
    auto index = static_cast<std::int32_t>(value);
    return index >= 0 && index <= 16 ? names[index] : std::to_string(index);
}

std::string Constant::ColorTypesName(ColorTypes value) {
    static const char* const names[] = {"None", "Book", "Glasses", "Heart", "Paker", "Barbel", "Sun"};
    auto index = static_cast<std::int32_t>(value);
    return index >= 0 && index <= 6 ? names[index] : std::to_string(index);
}

} // namespace mivora::masterdata
