/*
 * Pins the text for each animal and colour value, and the fallback to the plain number for values
 * outside the two ranges. Values count from 1 and the arrays from 0, so value 9 is compared with
 * animals[8], "Monkey".
 */
#include "masterdata/Constant.h"

#include <gtest/gtest.h>

namespace mivora::masterdata {
namespace {

TEST(ConstantNamesTest, EveryValueHasItsNameAndOthersTheirNumber) {
    const char* animals[] = {"Namakemono", "Hashibirokou", "Fenneku",     "Cat",    "Okojo", "Okapi",
                             "Buffalo",    "Dog",          "Monkey",      "Kujira", "Iruka", "Penguin",
                             "Kame",       "Fox",          "Kamonohashi", "Suzume"};
    for (int value = 1; value <= 16; ++value) {
        EXPECT_EQ(Constant::AnimalTypesName(static_cast<Constant::AnimalTypes>(value)), animals[value - 1]);
    }
    // The spellings are what the code returns, "Paker" included, so changing one there has to be
    // matched here.
    const char* colors[] = {"Book", "Glasses", "Heart", "Paker", "Barbel", "Sun"};
    for (int value = 1; value <= 6; ++value) {
        EXPECT_EQ(Constant::ColorTypesName(static_cast<Constant::ColorTypes>(value)), colors[value - 1]);
    }
    // One below and one above the animal range, so that neither end is taken for a neighbouring
    // name.
    EXPECT_EQ(Constant::AnimalTypesName(static_cast<Constant::AnimalTypes>(0)), "0");
    EXPECT_EQ(Constant::AnimalTypesName(static_cast<Constant::AnimalTypes>(17)), "17");
    EXPECT_EQ(Constant::ColorTypesName(static_cast<Constant::ColorTypes>(7)), "7");
}

} // namespace
} // namespace mivora::masterdata
