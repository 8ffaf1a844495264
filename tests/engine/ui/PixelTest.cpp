/*
 * Draws small scenes and reads single pixels back to check what really reaches the screen. Each
 * test builds images on the fixture's canvas, changes one thing and samples points just inside and
 * outside the expected edges. The screen is 640 x 1136 and black where nothing is drawn, so a
 * black sample means no image covers that point. Exact colours use a tolerance of 0, and blended
 * ones the default of NearColor.
 */
#include "UiFixture.h"

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace mivora::engine {
namespace {

using PixelTest = UiFixture;

constexpr Color Red = Color::FromHex(0xff0000);
constexpr Color Blue = Color::FromHex(0x0000ff);
constexpr Color White = Color::FromHex(0xffffff);

// Canvas units have y up; the screen has y down: canvas (x, y) is pixel (x, 1136 - y) here.
int ScreenY(float canvasY) {
    return 1136 - static_cast<int>(canvasY);
}

TEST_F(PixelTest, ColourImageCoversItsRectangleAndNothingElse) {
    AddImage(canvas, "Red", Red, {200.0f, 300.0f}, {100.0f, 60.0f});
    EXPECT_TRUE(NearColor(PixelAt(200, ScreenY(300)), 0xff0000, 0));
    // The image spans x 150..250 and canvas y 270..330, so 151 is just inside the left edge, 148
    // just outside, and canvas y 335 just above the top.
    EXPECT_TRUE(NearColor(PixelAt(151, ScreenY(300)), 0xff0000, 0));
    EXPECT_TRUE(NearColor(PixelAt(148, ScreenY(300)), 0x000000, 0));
    EXPECT_TRUE(NearColor(PixelAt(200, ScreenY(335)), 0x000000, 0));
}

TEST_F(PixelTest, LaterSiblingsAndChildrenDrawOnTop) {
    Image* back = AddImage(canvas, "Back", Red, {320.0f, 568.0f}, {200.0f, 200.0f});
    AddImage(canvas, "Front", Blue, {320.0f, 568.0f}, {100.0f, 100.0f});
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0x0000ff, 0));
    // Moving the red image to the end of its siblings is enough to draw it last, over the blue
    // one.
    back->GetEntity().SetAsLastSibling();
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0xff0000, 0));
}

TEST_F(PixelTest, AlphaMultipliesDownTheHierarchy) {
    AddImage(canvas, "Ground", White, {320.0f, 568.0f}, {400.0f, 400.0f});
    Image* parent = AddImage(canvas, "Panel", Red, {320.0f, 568.0f}, {300.0f, 300.0f});
    // The group's alpha applies to the panel and to its children, so the child ends up with 0.5 *
    // 0.5.
    parent->GetEntity().AddComponent<AlphaGroup>()->Alpha(0.5f);
    Image* child = AddImage(&parent->GetEntity(), "Child", Blue, {150.0f, 150.0f}, {100.0f, 100.0f});
    child->Alpha(0.5f);
    // Panel: red at 0.5 over white. Child: blue at 0.25 over that.
    EXPECT_TRUE(NearColor(PixelAt(200, 568), 0xff8080));
    // Over ff8080 the blue at 0.25 gives red 255 * 0.75 = 191 (bf), green 128 * 0.75 = 96 (60) and
    // blue 128 * 0.75 + 64 = 160 (a0).
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0xbf60a0));
    // A group at 0 hides the child too, whatever alpha the child has itself.
    parent->GetEntity().GetComponent<AlphaGroup>()->Alpha(0.0f);
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0xffffff, 0));
}

TEST_F(PixelTest, RotatedRectangleTurnsAboutItsPivot) {
    Image* bar = AddImage(canvas, "Bar", Red, {320.0f, 568.0f}, {300.0f, 20.0f});
    // The bar covers x 170..470 and y 558..578; after the quarter turn it covers y 418..718, so
    // 130 pixels up and down from the pivot are inside.
    EXPECT_TRUE(NearColor(PixelAt(450, 568), 0xff0000, 0));
    bar->GetRectangle().LocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Now standing upright: its old ends are empty and it reaches up and down instead.
    EXPECT_TRUE(NearColor(PixelAt(450, 568), 0x000000, 0));
    EXPECT_TRUE(NearColor(PixelAt(320, 568 - 130), 0xff0000, 0));
    EXPECT_TRUE(NearColor(PixelAt(320, 568 + 130), 0xff0000, 0));
    bar->GetRectangle().LocalEulerAngles({0.0f, 0.0f, 45.0f});
    // Counter-clockwise on screen: the right end goes up (smaller screen y).
    EXPECT_TRUE(NearColor(PixelAt(320 + 90, 568 - 90), 0xff0000, 0));
    EXPECT_TRUE(NearColor(PixelAt(320 + 90, 568 + 90), 0x000000, 0));
}

TEST_F(PixelTest, LetterboxedViewportLeavesBlackBarsAndScalesTheCanvasIntoIt) {
    Entity* cameraObject = engine->CreateEntity("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->BackgroundColor(White);
    // The viewport's quarter at the bottom and half height leave pixel rows 284..852 for the
    // scene, and the bars above and below stay black.
    camera->ViewportRect({0.0f, 0.25f, 1.0f, 0.5f});
    // Matching the height gives 568 / 1136 = 0.5. The 640 pixels of width then hold 640 / 0.5 =
    // 1280 canvas units.
    canvas->AddComponent<CanvasScaler>()->MatchWidthOrHeight(1.0f);
    // Half the height: the canvas scales by 0.5 and is centred, 640 x 568 pixels at y 284.
    AddImage(canvas, "Corner", Red, {20.0f, 20.0f}, {40.0f, 40.0f});
    EXPECT_TRUE(NearColor(PixelAt(320, 100), 0x000000, 0));
    EXPECT_TRUE(NearColor(PixelAt(320, 1100), 0x000000, 0));
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0xffffff, 0));
    Canvas* c = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(c->Size().x, 1280.0f);
    // Twenty units at 0.5 are ten pixels, counted from the viewport's bottom left corner, which
    // lies at screen y 852 and not at the bottom of the screen.
    Vector2 corner = c->CanvasToScreen({20.0f, 20.0f});
    EXPECT_FLOAT_EQ(corner.x, 10.0f);
    EXPECT_FLOAT_EQ(corner.y, 852.0f - 10.0f);
    EXPECT_TRUE(NearColor(PixelAt(10, 842), 0xff0000, 0));
    // Content outside the viewport is clipped to it.
    AddImage(canvas, "Tall", Red, {640.0f, 568.0f}, {10.0f, 4000.0f});
    // Canvas x 640 is pixel column 320. The image is far taller than the viewport, yet row 200
    // stays black and row 300, below the upper limit of 284, is red.
    EXPECT_TRUE(NearColor(PixelAt(320, 200), 0x000000, 0));
    EXPECT_TRUE(NearColor(PixelAt(320, 300), 0xff0000, 0));
}

TEST_F(PixelTest, SlicedSpriteKeepsItsBordersAndTintsWithItsColour) {
    // A sprite with a 10-pixel red frame around a white centre.
    auto sprite = Sprite::Solid(30, 30, 0xffff0000);
    // Each of the rows 10..19 gets ten white pixels starting at column 10 of the 30-pixel row,
    // which leaves the red frame around them.
    for (int y = 10; y < 20; ++y) {
        std::fill_n(sprite->Pixels().begin() + y * 30 + 10, 10, 0xffffffffu);
    }
    sprite->Border({10.0f, 10.0f, 10.0f, 10.0f});
    Image* image = AddImage(canvas, "Frame", White, {320.0f, 568.0f}, {300.0f, 100.0f});
    image->Sprite(sprite);
    image->Type(Image::Types::Sliced);
    // The image starts at x 170, so 175 lies in the 10-pixel border and 185 in the centre.
    // Stretched as a whole, the border would be 100 pixels wide and 185 would be red.
    EXPECT_TRUE(NearColor(PixelAt(175, 568), 0xff0000, 0));
    EXPECT_TRUE(NearColor(PixelAt(185, 568), 0xffffff, 0));
    EXPECT_TRUE(NearColor(PixelAt(320, 568 - 45), 0xff0000, 0));
    // The tint multiplies each channel: white turns green, while red times green leaves black.
    image->Color(Color::FromHex(0x00ff00));
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0x00ff00, 0));
    EXPECT_TRUE(NearColor(PixelAt(175, 568), 0x000000, 0));
}

TEST_F(PixelTest, APressedButtonDrawsDarkerUntilReleased) {
    Image* image = AddImage(canvas, "Button", White, {320.0f, 568.0f}, {200.0f, 100.0f});
    auto* button = image->GetEntity().AddComponent<Button>();
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0xffffff, 0));
    host->Events().QueuePointer(true, {320.0f, 568.0f});
    Frames(1);
    // The pressed look darkens the white image: d1 is 209 of 255, about 0.82.
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0xd1d1d1));
    host->Events().QueuePointer(false, {320.0f, 568.0f});
    Frames(1);
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0xffffff, 0));
    // White at half alpha over the black screen gives 0x80 in each channel.
    button->DisabledColor({1.0f, 1.0f, 1.0f, 0.5f});
    button->Interactable(false);
    EXPECT_TRUE(NearColor(PixelAt(320, 568), 0x808080));
}

TEST_F(PixelTest, ASliderFillsItsBarUpToItsValue) {
    Image* bar = AddImage(canvas, "Bar", White, {320.0f, 568.0f}, {400.0f, 20.0f});
    Image* fill = AddImage(&bar->GetEntity(), "Fill", Red, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The fill starts without a size and takes its extent from its anchors inside the bar.
    fill->GetRectangle().Stretch();
    auto* slider = bar->GetEntity().AddComponent<Slider>();
    slider->FillRect(&fill->GetRectangle());
    // The bar spans x 120..520, so a quarter fills 100 pixels, up to x 220; 200 is inside and 240
    // is past it.
    slider->Value(0.25f);
    EXPECT_TRUE(NearColor(PixelAt(200, 568), 0xff0000, 0));
    EXPECT_TRUE(NearColor(PixelAt(240, 568), 0xffffff, 0));
    // Values above the range are clamped to 1, so the fill reaches the bar's right end at 520.
    slider->Value(7.0f);
    EXPECT_EQ(slider->Value(), 1.0f);
    EXPECT_TRUE(NearColor(PixelAt(515, 568), 0xff0000, 0));
}

} // namespace
} // namespace mivora::engine
