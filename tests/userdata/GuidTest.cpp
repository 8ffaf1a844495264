/*
 * Checks how 16 bytes become GUID text, with fixed inputs whose result is known, and that
 * generated GUIDs differ.
 */
#include "userdata/Guid.h"

#include <gtest/gtest.h>

#include <set>

namespace mivora::userdata {
namespace {

TEST(GuidTest, FormatStampsVersionAndVariantInLowercase) {
    std::array<std::uint8_t, 16> ones;
    ones.fill(0xff);
    EXPECT_EQ(Guid::Format(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    std::array<std::uint8_t, 16> zeros{};
    EXPECT_EQ(Guid::Format(zeros), "00000000-0000-4000-8000-000000000000");
    std::array<std::uint8_t, 16> counting{};
    for (std::size_t i = 0; i < counting.size(); ++i) {
        // Yields 00, 11, 22 up to ff. Byte 6 turns from 66 into 46 for the version, while byte 8
        // stays 88 because its top bits are already 10.
        counting[i] = static_cast<std::uint8_t>(i * 17);
    }
    EXPECT_EQ(Guid::Format(counting), "00112233-4455-4677-8899-aabbccddeeff");
}

TEST(GuidTest, NewGuidsDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(Guid::NewGuid());
    }
    EXPECT_EQ(seen.size(), 1000u);
}

} // namespace
} // namespace mivora::userdata
