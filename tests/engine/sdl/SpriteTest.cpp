/*
 * Checks how sprites come from disk and what happens to their pixels in memory. The loading tests
 * write pictures and optional border files into a temporary folder, make it the asset root and
 * load by path without an extension. The last test builds a sprite directly from pixels to show
 * how colour spreads into transparent neighbours.
 */
#include "engine/EngineFixture.h"
#include "support/TempFolder.h"

#include "engine/Files.h"
#include "engine/Sprite.h"

#include <SDL_image.h>

namespace mivora::engine {
namespace {

using SpriteTest = EngineFixture;

TEST_F(SpriteTest, LoadsPngAndSvgByPathWithOptionalBorders) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.Path("Images/Common"));
    SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(solid, nullptr);
    SDL_FillRect(solid, nullptr, 0xff336699);
    ASSERT_EQ(IMG_SavePNG(solid, folder.Path("Images/Common/button.png").c_str()), 0);
    SDL_FreeSurface(solid);
    // The numbers stand for left, bottom, right and top, in that order.
    ASSERT_TRUE(Files::WriteAllAtomic(folder.Path("Images/Common/button.border"), "8 4 8 6\n"));
    ASSERT_TRUE(Files::WriteAllAtomic(folder.Path("Images/Common/logo.svg"),
                                      "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32'>"
                                      "<rect width='64' height='32' fill='#ff0000'/></svg>"));
    ASSERT_TRUE(Files::WriteAllAtomic(folder.Path("Images/Common/broken.png"), "not a picture"));
    engine->Assets().Root(folder.Path());

    auto button = engine->Assets().LoadSprite("Images/Common/button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Path(), "Images/Common/button");
    EXPECT_EQ(button->Width(), 30.0f);
    EXPECT_EQ(button->Height(), 20.0f);
    EXPECT_EQ(button->Border().left, 8.0f);
    EXPECT_EQ(button->Border().bottom, 4.0f);
    EXPECT_EQ(button->Border().top, 6.0f);

    auto logo = engine->Assets().LoadSprite("Images/Common/logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 64.0f);
    EXPECT_EQ(logo->Height(), 32.0f);
    EXPECT_TRUE(logo->Border().IsZero());
    // Row 16, column 32, the middle of the 64 by 32 drawing, as ARGB.
    EXPECT_EQ(logo->Pixels()[16 * 64 + 32], 0xffff0000u);

    EXPECT_EQ(engine->Assets().LoadSprite("Images/Common/broken"), nullptr);
    EXPECT_EQ(engine->Assets().LoadSprite("Images/Common/broken"), nullptr);
    EXPECT_EQ(log->Count("Images/Common/broken"), 1) << "reported once";
    EXPECT_EQ(engine->Assets().LoadSprite("../outside"), nullptr);
    EXPECT_EQ(engine->Assets().LoadSprite("Images/Common/Button"), nullptr) << "paths are case-sensitive";
}

TEST_F(SpriteTest, ABorderFileNeedsFourNumbers) {
    struct Case {
        const char* text;
        bool taken;
        Sprite::Insets border;
    };
    // A border is taken whole or not at all: spaces, tabs and text after the fourth number do no
    // harm, but a missing number, a word or nan rejects the file.
    const Case cases[] = {
        {"8 4 8 6\n", true, {8.0f, 4.0f, 8.0f, 6.0f}},
        {"  1.5\t2\n3 4 trailing words", true, {1.5f, 2.0f, 3.0f, 4.0f}},
        {"8 4 8\n", false, {}},
        {"8 4 x 6", false, {}},
        {"8 4 8 nan", false, {}},
        {"", false, {}},
    };
    testing::TempFolder folder;
    SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(solid, nullptr);
    ASSERT_EQ(IMG_SavePNG(solid, folder.Path("panel.png").c_str()), 0);
    SDL_FreeSurface(solid);
    engine->Assets().Root(folder.Path());
    for (const Case& c : cases) {
        // The same file is rewritten for each case, and the sprite of the previous case is already
        // out of scope, so the load has to pick up the new text.
        ASSERT_TRUE(Files::WriteAllAtomic(folder.Path("panel.border"), c.text));
        // The log is not cleared between cases, so only the increase counts.
        int warnings = log->Count("Sprite border ignored");
        auto sprite = engine->Assets().LoadSprite("panel");
        ASSERT_NE(sprite, nullptr);
        Sprite::Insets got = sprite->Border();
        EXPECT_EQ(got.left, c.border.left) << c.text;
        EXPECT_EQ(got.bottom, c.border.bottom) << c.text;
        EXPECT_EQ(got.right, c.border.right) << c.text;
        EXPECT_EQ(got.top, c.border.top) << c.text;
        EXPECT_EQ(log->Count("Sprite border ignored") - warnings, c.taken ? 0 : 1) << c.text;
    }
}

TEST(SpriteEdgesTest, TransparentPixelsTakeTheColourOfTheirVisibleNeighboursAndStayTransparent) {
    // Row 1: opaque red at x 1, half-transparent blue at x 3; everything else transparent black.
    std::vector<std::uint32_t> argb(7 * 3, 0);
    argb[7 + 1] = 0xffff0000;
    argb[7 + 3] = 0x800000ff;
    // The pixel between the two, at x 2, mixes them by alpha over a total of 383: red 255 * 255 /
    // 383 = 169 (0xa9), blue 255 * 128 / 383 = 85 (0x55). Its own alpha stays 0.
    Sprite sprite(7, 3, argb, "edges");
    const auto& p = sprite.Pixels();
    EXPECT_EQ(p[7 + 1], 0xffff0000u);
    EXPECT_EQ(p[7 + 3], 0x800000ffu);
    EXPECT_EQ(p[7 + 0], 0x00ff0000u) << "beside red only";
    EXPECT_EQ(p[0], 0x00ff0000u) << "diagonally beside red only";
    // Between both: weighted by alpha, 255 red to 128 blue.
    EXPECT_EQ(p[7 + 2], 0x00a90055u);
    EXPECT_EQ(p[2 * 7 + 4], 0x000000ffu) << "beside blue only";
    // Colour reaches one pixel only: x 5 is two away from the blue at x 3.
    EXPECT_EQ(p[7 + 5], 0u) << "no visible neighbour";
    EXPECT_EQ(p[6], 0u);
}

} // namespace
} // namespace mivora::engine
