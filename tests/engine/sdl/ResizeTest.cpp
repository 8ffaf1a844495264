#include "engine/ui/UiFixture.h"

#include "support/TempFolder.h"

#include "engine/Screen.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace mivora::engine {
namespace {

class ResizeTest : public UiFixture {
protected:
    void TearDown() override {
        UiFixture::TearDown();
        Screen::SetSize(640, 1136);
    }
};

// The offscreen screen takes a new shape at once, and the picture is drawn at that shape: a
// green square anchored to the top right corner follows the corner.
TEST_F(ResizeTest, ANewSizeIsTakenAtOnceAndARefusedOneLeavesTheOldScreenWorking) {
    auto* corner = canvas->CreateChild("Corner")->AddComponent<Image>();
    corner->Color(Color::FromHex(0x00FF00));
    corner->GetRectangle().Place({1.0f, 1.0f}, {40.0f, 40.0f}, {-20.0f, -20.0f});
    std::string error;
    ASSERT_TRUE(host->Resize(300, 200, &error)) << error;
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 200);
    EXPECT_EQ(PixelAt(299 - 20, 20), 0x00FF00u) << "drawn at the new size";

    for (auto [width, height] : {std::pair{0, 100}, std::pair{100, -1}, std::pair{1 << 30, 1}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        EXPECT_FALSE(host->Resize(width, height, &error));
        EXPECT_FALSE(error.empty()) << "says why";
        error.clear();
        EXPECT_EQ(Screen::Width(), 300) << "the old screen stays";
        EXPECT_EQ(Screen::Height(), 200);
        EXPECT_EQ(PixelAt(299 - 20, 20), 0x00FF00u) << "and still draws";
    }
}

// A decoded picture gives its pixels to the texture; a screen made anew draws it again from its
// file, and a picture made in code keeps its pixels for that.
TEST_F(ResizeTest, ADecodedPictureIsKeptOnceAndDrawnAgainOnANewScreen) {
    testing::TempFolder folder;
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(red, nullptr);
    SDL_FillRect(red, nullptr, 0xffff0000);
    ASSERT_EQ(IMG_SavePNG(red, folder.Path("red.png").c_str()), 0);
    SDL_FreeSurface(red);
    std::string error;
    auto decoded = Sprite::FromFile(folder.Path("red.png"), "red", &error);
    ASSERT_NE(decoded, nullptr) << error;
    auto drawn = Sprite::Solid(40, 40, 0xff0000ffu, "blue");
    auto* left = AddImage(canvas, "Left", Color::FromHex(0xFFFFFF), {100.0f, 100.0f}, {40.0f, 40.0f});
    left->ShowPicture(decoded);
    auto* right = AddImage(canvas, "Right", Color::FromHex(0xFFFFFF), {300.0f, 100.0f}, {40.0f, 40.0f});
    right->ShowPicture(drawn);

    EXPECT_EQ(PixelAt(100, 1136 - 100), 0xFF0000u);
    EXPECT_TRUE(decoded->Pixels().empty()) << "the texture holds the picture now";
    EXPECT_EQ(drawn->Pixels().size(), 1600u) << "a picture made in code cannot be read again";

    ASSERT_TRUE(host->Resize(640, 1136, &error)) << error;
    EXPECT_EQ(PixelAt(100, 1136 - 100), 0xFF0000u) << "read again from its file";
    EXPECT_EQ(PixelAt(300, 1136 - 100), 0x0000FFu);
    EXPECT_TRUE(decoded->Pixels().empty());
}

} // namespace
} // namespace mivora::engine
