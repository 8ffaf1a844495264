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

TEST(SpriteTest, ClearPixelsTakeTheWeightedColourOfTheirVisibleNeighbours) {
    constexpr std::uint32_t clear = 0x00000000u;
    constexpr std::uint32_t red = 0xffff0000u;     // opaque
    constexpr std::uint32_t blue = 0x800000ffu;    // half visible: weighs half as much
    constexpr std::uint32_t faraway = 0x00123456u; // clear, no visible neighbour: kept as it is
    // clang-format off
    Sprite sprite(5, 3, {red,   clear, clear, clear, faraway,
                         clear, clear, clear, clear, clear,
                         clear, clear, blue,  clear, clear}, "Images/Edges");
    // Beside red only, beside both (255·255 and 128·255 over 383), beside blue only, out of reach.
    EXPECT_EQ(sprite.Pixels(), (std::vector<std::uint32_t>{
                                   red,         0x00ff0000u, clear,       clear,       faraway,
                                   0x00ff0000u, 0x00a90055u, 0x000000ffu, 0x000000ffu, clear,
                                   clear,       0x000000ffu, blue,        0x000000ffu, clear}));
    // clang-format on
}

} // namespace
} // namespace mivora::engine
