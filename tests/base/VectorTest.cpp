/*
 * Checks vector interpolation at the middle and at the end, and the split of a hex colour into
 * channels.
 */
#include "base/Color.h"
#include "base/Vector2.h"
#include "base/Vector3.h"

#include <gtest/gtest.h>

namespace mivora {

TEST(VectorTest, LerpReachesBothEnds) {
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, -4}, 0.5f), Vector2(5, -2));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {0, 0, 360}, 1.0f), Vector3(0, 0, 360));
}

// 0xff8000 is red 255, green 128 and blue 0; the number carries no alpha, which becomes 1.
TEST(ColorTest, FromHexSplitsChannels) {
    Color c = Color::FromHex(0xff8000);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

} // namespace mivora
