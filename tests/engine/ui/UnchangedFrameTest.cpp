/*
 * Checks when DrawNow draws the scene again and when it leaves the last picture standing. Each
 * test draws once, keeps FramesDrawn as its base, changes something or nothing, calls
 * DrawNow(false) and compares the count. The two image tests also read the middle pixel, since a
 * count alone doesn't show that the right picture is there. They read it through CopyPixels rather
 * than PixelAt, because PixelAt draws first and would itself alter what is being measured.
 */
#include "UiFixture.h"

#include "engine/Sprite.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Label.h"

#include <functional>

namespace mivora::engine {
namespace {

using UnchangedFrameTest = UiFixture;

constexpr Color Red = Color::FromHex(0xff0000);

// Canvas (320, 568) is the middle of the 640×1136 screen.
constexpr int MidX = 320;
constexpr int MidY = 568;

TEST_F(UnchangedFrameTest, AFrameThatWouldDrawTheSamePictureIsLeftOutAndThePictureStays) {
    AddImage(canvas, "Red", Red, {320.0f, 568.0f}, {100.0f, 100.0f});
    host->DrawNow();
    long drawn = host->FramesDrawn();
    // Twice, so that a frame left out is also seen not to cause a drawing on the next call.
    host->DrawNow(false);
    host->DrawNow(false);
    EXPECT_EQ(host->FramesDrawn(), drawn);
    SDL_Surface* pixels = host->CopyPixels();
    ASSERT_NE(pixels, nullptr);
    // Rows lie pitch bytes apart, which can be more than the width times four, so the row is found
    // in bytes before it is indexed as 32-bit pixels.
    auto* row = static_cast<std::uint8_t*>(pixels->pixels) + MidY * pixels->pitch;
    EXPECT_TRUE(NearColor(reinterpret_cast<std::uint32_t*>(row)[MidX] & 0xffffff, 0xff0000, 0));
    SDL_FreeSurface(pixels);
    // Asked for even if unchanged (a capture, a lost picture): drawn.
    host->DrawNow(true);
    EXPECT_EQ(host->FramesDrawn(), drawn + 1);
}

TEST_F(UnchangedFrameTest, EveryVisibleChangeIsDrawn) {
    struct Case {
        const char* what;
        std::function<void(Image&)> change;
        std::uint32_t middle; // the pixel in the middle afterwards
    };
    const Case cases[] = {
        {"colour", [](Image& image) { image.Color(Color::FromHex(0x00ff00)); }, 0x00ff00},
        {"alpha of a group", [](Image& image) { image.GetEntity().AddComponent<AlphaGroup>()->Alpha(0.0f); },
         0x000000},
        {"moved away",
         [](Image& image) {
             // At size 100 the image covered 270 to 370 across; centred on 100 it covers 50 to
             // 150, so x = 320 shows the black background.
             image.GetRectangle().AnchoredPosition({100.0f, 100.0f});
         },
         0x000000},
        {"hidden", [](Image& image) { image.GetEntity().SetActive(false); }, 0x000000},
        // Another picture of the same size and place: only the texture tells the frames apart.
        {"another sprite", [](Image& image) { image.Sprite(Sprite::Solid(4, 4, 0xff0000ff)); }, 0x0000ff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* image =
            AddImage(canvas, "Image", Color::FromHex(0xffffff), {320.0f, 568.0f}, {100.0f, 100.0f});
        // White differs from the expected middle of each case, so a stale picture fails the pixel
        // check as well as the count.
        image->Sprite(Sprite::Solid(4, 4, 0xffffffff));
        host->DrawNow();
        long drawn = host->FramesDrawn();
        c.change(*image);
        host->DrawNow(false);
        EXPECT_EQ(host->FramesDrawn(), drawn + 1);
        SDL_Surface* pixels = host->CopyPixels();
        ASSERT_NE(pixels, nullptr);
        auto* row = static_cast<std::uint8_t*>(pixels->pixels) + MidY * pixels->pitch;
        EXPECT_TRUE(NearColor(reinterpret_cast<std::uint32_t*>(row)[MidX] & 0xffffff, c.middle, 0));
        SDL_FreeSurface(pixels);
        engine->Destroy(&image->GetEntity());
        engine->Step();
    }
}

TEST_F(UnchangedFrameTest, AnotherTextIsDrawnTheSameTextIsNot) {
    auto* label = canvas->CreateChild("Text")->AddComponent<Label>();
    label->GetRectangle().Place({0.0f, 0.0f}, {400.0f, 100.0f}, {320.0f, 568.0f});
    label->Text("あいう");
    host->DrawNow();
    long drawn = host->FramesDrawn();
    label->Text("あいう");
    host->DrawNow(false);
    EXPECT_EQ(host->FramesDrawn(), drawn);
    // One more character is enough to make the frame differ, so exactly one drawing is added to
    // the base.
    label->Text("あいうえ");
    host->DrawNow(false);
    EXPECT_EQ(host->FramesDrawn(), drawn + 1);
}

} // namespace
} // namespace mivora::engine
