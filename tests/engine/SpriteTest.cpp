#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mivora::engine {
namespace {

// Bytes as a browser's decoder gives them, one pixel per word as they lie in memory.
std::vector<std::uint32_t> Words(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint32_t> words(rgba.size() / 4);
    std::memcpy(words.data(), rgba.data(), rgba.size());
    return words;
}

TEST(SpriteTest, FromRgbaKeepsEveryChannelInItsPlace) {
    // Channels of distinct values, so a swapped pair or a premultiplied colour shows.
    auto sprite = Sprite::FromRgba(3, 1,
                                   Words({0x11, 0x22, 0x33, 0xff,   // opaque
                                          0xfe, 0x01, 0x80, 0x40,   // faint: colour kept as it is
                                          0x00, 0x00, 0x00, 0x01}), // nearly clear
                                   "Images/Test");
    ASSERT_EQ(sprite->PixelWidth(), 3);
    EXPECT_EQ(sprite->Path(), "Images/Test");
    EXPECT_EQ(sprite->Pixels(), (std::vector<std::uint32_t>{0xff112233u, 0x40fe0180u, 0x01000000u}));
}

TEST(SpriteTest, FromRgbaOfTheWrongSizeShowsNothing) {
    auto sprite = Sprite::FromRgba(2, 2, Words({1, 2, 3, 4}), "Images/Short");
    EXPECT_EQ(sprite->PixelWidth(), 0);
    EXPECT_TRUE(sprite->Pixels().empty());
}

} // namespace
} // namespace mivora::engine
