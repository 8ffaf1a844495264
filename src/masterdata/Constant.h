#pragma once

#include <cstdint>
#include <string>

namespace mivora::masterdata {

// Names and numbers shared by the master data, the result screen and the cloud record.
class Constant {
public:
    // The sixteen animal results. 0 names no animal (an empty cloud record holds it).
    enum class AnimalTypes : std::int32_t {
        Namakemono = 1,
        Hashibirokou = 2,
        Fenneku = 3,
        Cat = 4,
        Okojo = 5,
        Okapi = 6,
        Buffalo = 7,
        Dog = 8,
        Monkey = 9,
        Kujira = 10,
        Iruka = 11,
        Penguin = 12,
        Kame = 13,
        Fox = 14,
        Kamonohashi = 15,
        Suzume = 16,
    };

    // The six colour results. 0 names no colour.
    enum class ColorTypes : std::int32_t {
        Book = 1,
        Glasses = 2,
        Heart = 3,
        Paker = 4,
        Barbel = 5,
        Sun = 6,
    };

    // Names for log lines. A value without a name (0, or anything a tampered record holds)
    // comes out as its decimal number, so a log line never hides what was there.
    static std::string AnimalTypesName(AnimalTypes value);
    static std::string ColorTypesName(ColorTypes value);
};

} // namespace mivora::masterdata
