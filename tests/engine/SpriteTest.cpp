#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace mivora::engine {
namespace {

TEST(SpriteTest, ASpriteOfTheWrongSizeShowsNothing) {
    // Four words for a 2×2 picture would be fine; three would be read past their end.
    Sprite sprite(2, 2, {1, 2, 3}, "Images/Short");
    EXPECT_EQ(sprite.PixelWidth(), 0);
    EXPECT_TRUE(sprite.Pixels().empty());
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
